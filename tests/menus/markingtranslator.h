#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>

// A translator that marks every text of the given contexts ("[Zoom In]"), so a test can
// see which texts a page translates again after a language change and which it keeps.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(QStringList contexts) : m_contexts(std::move(contexts)) {}

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (!m_contexts.contains(QLatin1String(context)) || !*sourceText)
            return QString();
        return QLatin1Char('[') + QString::fromUtf8(sourceText) + QLatin1Char(']');
    }

private:
    QStringList m_contexts;
};

// Installs a MarkingTranslator for as long as it lives; installing and removing it sends
// each widget a language change.
class ScopedMarking
{
public:
    explicit ScopedMarking(QStringList contexts) : m_translator(std::move(contexts))
    {
        QCoreApplication::installTranslator(&m_translator);
        deliver();
    }
    ~ScopedMarking()
    {
        QCoreApplication::removeTranslator(&m_translator);
        deliver();
    }

private:
    // The application posts the change to each window; hand it over now.
    static void deliver() { QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange); }

    MarkingTranslator m_translator;
};
