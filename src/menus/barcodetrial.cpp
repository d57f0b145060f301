/*
 * Works out the text a barcode will carry, tries it on the barcode library and turns the outcome
 * into a message or a light. Callers put their own settings through step before encode, because
 * encode ends with the creation itself; its code can then go to barcodeErrorText.
 */
#include "barcodetrial.h"

#include "barcodewrapper.h"
#include "buttonpictures.h"
#include "config.h"
#include "mainwindowbridge.h"
#include "mergekeylist.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QComboBox>

#include <cstring>

namespace {

bool isSpecialText(const QString &mergeKey)
{
    return mergeKey == QLatin1String("_SPECIAL");
}

} // namespace

QString barcodeDisplayData(const QString &mergeKey, const QString &data)
{
    if (mergeKey.isEmpty())
        return data;
    if (isSpecialText(mergeKey))
        return expandSpecialText(data);
    return mergeValue(mergeKey);
}

bool mergeKeyKeepsDataEditable(const QString &mergeKey)
{
    return mergeKey.isEmpty() || isSpecialText(mergeKey);
}

void setBarcodeMergeList(QComboBox *box, QWidget *dataField, const QStringList &list)
{
    setMergeKeyList(box, list);
    // The first entry counts as no key whatever its caption says, and an index of -1 means that
    // nothing is chosen.
    dataField->setEnabled(box->currentIndex() <= 0 || mergeKeyKeepsDataEditable(box->currentText()));
}

// Without a handle the trial starts out failed, so step passes no null handle to the library and
// encode returns this code.
BarcodeTrial::BarcodeTrial()
    : m_handle(bcOpen())
    , m_code(m_handle ? 0 : BarcodeInvalidArgument)
{
}

BarcodeTrial::~BarcodeTrial()
{
    // A null handle is closed too: bcOpen attached the library even when no handle could
    // be had, and bcClose detaches it again.
    bcClose(m_handle);
}

int BarcodeTrial::encode(const QString &text)
{
    step([](BCHandle h) { return BCSetTranslateEsc(h, Config::instance()->translateEscapes()); });
    step([](BCHandle h) { return BCSetEncodingMode(h, 1); });
    const QByteArray bytes = text.toLatin1();
    // The array is a named local, so the pointer stays valid until BCCreate has run.
    step([&bytes](BCHandle h) { return BCSetTextA(h, bytes.constData(), int(bytes.size())); });
    step([](BCHandle h) { return BCCreate(h); });
    return m_code;
}

QString barcodeErrorText(int code)
{
    constexpr int Size = 256;
    char buffer[Size] = {};
    std::strncpy(buffer, "Barcode library function failed!", Size - 1);
    BCGetErrorTextA(code, buffer, Size);
    // Ends the string even when the library filled all 256 bytes.
    buffer[Size - 1] = '\0';
    return QString::fromLatin1(buffer);
}

StatusLight::StatusLight(QAbstractButton *button)
    : m_button(button)
{
    statusLightIcon(button, m_invalid, m_valid);
}

void StatusLight::show(bool valid)
{
    m_button->setIcon(valid ? m_valid : m_invalid);
}
