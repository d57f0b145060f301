#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QStringList>

class Config;
class QLineEdit;

// The installed supply (label stock) as the supply details dialog shows it. Lengths and
// widths are in inches, the roll length in feet; the other fields are the printer
// maker's codes. Stock of format 2 or less is continuous and has a secondary colour
// stripe and a slit liner; other formats have separate labels of a length with a
// separator between them.
struct SupplyFields
{
    double width = 0;
    int color = 0;
    int format = 0;
    int material = 0;
    int length = 0;
    int secondaryColor = 0;
    double secondaryColorWidth = 0;
    int slitLiner = 0;
    double labelLength = 0;
    int separatorWidth = 0;

    bool isContinuous() const { return format <= 2; }
    bool operator==(const SupplyFields &o) const;
};

// The supply the supply library describes now (after initSupply or initTrimSupply).
SupplyFields currentSupplyFields();

// The 16-digit stock record for the fields (upper-case hexadecimal, the upper 32 bits
// first), laid out for continuous stock or stock with separate labels by the format.
// A length in inches is kept as whole inches and sixteenths, rounded to the nearest
// sixteenth (a fraction that comes to 16 sixteenths carries into the inches).
QByteArray supplyRecordText(const SupplyFields &fields);

// The record used while the printer has reported no supply: a 4 inch continuous roll of
// 100 feet.
inline constexpr char DefaultSupplyRecord[] = "00098C8021004040";

// The supply details dialog: one caption and one line edit per field, each on its own
// row, the fields of the other kind of stock left empty. It has no buttons; whatever
// closes it, the fields are read back. Its fields follow the rule of every number field:
// a value outside what the record holds becomes the nearest it holds, a length shows the
// sixteenth of an inch the record keeps, and an emptied field keeps the value shown.
class SupplyDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SupplyDialog(const SupplyFields &fields, QWidget *parent = nullptr);

    // The fields as the record takes them.
    SupplyFields fields() const;

    QLineEdit *edit(const char *caption) const;

    // Closing finishes the entry in hand first.
    void done(int result) override;

private:
    bool shownHere(int field) const;
    double value(int field) const;
    QString valueText(int field) const;

    SupplyFields m_shown;
    QList<QLineEdit *> m_edits;
};

// Shows the supply details of the settings object's supply (the default record, stored
// first, when it has none) and stores the record of the edited fields through
// Config::updateSupply when a field changed. Returns whether a new record was stored.
bool runSupplyDialog(Config &config);
