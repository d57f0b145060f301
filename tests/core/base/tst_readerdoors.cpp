// Every place in the program's sources that decodes a picture, parses an SVG document or
// reads an outline does so through its measured door: the picture reader, the symbol
// document, the shape library. The sources are scanned for the calls that do such work;
// one outside its door fails the test, naming the file and the line.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

struct Door
{
    const char *what;
    QStringList files; // below src/, where the calls belong
    QList<QRegularExpression> calls;
};

// A call whose argument is a file's name or path (or a literal that is no resource of
// the program's own): what decodes a file's bytes when it builds the object.
QString fileArgument()
{
    return QStringLiteral(R"(\(\s*(?:[\w.>-]*(?:[Pp]ath|[Ff]ile|[Nn]ame)\w*\s*[,)]|QStringLiteral\(\s*"(?!:/)|"(?!:/)))");
}

QList<Door> doors()
{
    const QString built = QStringLiteral(R"(\b(?:QImage|QPixmap|QBitmap|QIcon|QMovie|QPicture)\b\s*\w*\s*)");
    const QString picturesOnly = QStringLiteral("core/base/picturereader.cpp");
    return {
        {"decodes a picture",
         {picturesOnly},
         {QRegularExpression(QStringLiteral(R"(\bQImageReader\b(?!::supportedImageFormats))")),
          QRegularExpression(QStringLiteral(R"(\bQImageIOHandler\b|\bQMovie\b)")),
          QRegularExpression(QStringLiteral(R"(\b(?:loadFromData|fromData)\s*\()")),
          QRegularExpression(built + fileArgument()),
          // A picture or icon object of the file loading a file.
          QRegularExpression(QStringLiteral(R"(\b\w*(?:picture|image|pixmap|icon|bitmap)\w*\s*(?:\.|->)\s*load\s*\((?!\s*(?:QStringLiteral\(\s*)?":/))"),
                             QRegularExpression::CaseInsensitiveOption)}},
        {"parses an SVG document",
         {QStringLiteral("core/symboldocument.cpp")},
         {QRegularExpression(QStringLiteral(R"(\bQSvgRenderer\b\s*(?:\w+\s*)?[({]|new\s+QSvgRenderer\b|<\s*QSvgRenderer\s*>\s*\()")),
          QRegularExpression(QStringLiteral(R"(\bQSvgWidget\b|\bQDomDocument\b|\bQSvgGenerator\b)")),
          QRegularExpression(QStringLiteral(R"(\bQGraphicsSvgItem\b\s*(?:\w+\s*)?)") + fileArgument()),
          QRegularExpression(QStringLiteral(R"(\b(?:renderer|svg)\w*\s*(?:\.|->)\s*load\s*\()"),
                             QRegularExpression::CaseInsensitiveOption)}},
        {"reads an outline",
         {QStringLiteral("core/shapelibrary.cpp")},
         // An outline read from a stream, whole or point by point.
         {QRegularExpression(QStringLiteral(R"(>>\s*(?:\w+\s*>>\s*)*(?:polygon|outline|points|path)\w*\b)"),
                             QRegularExpression::CaseInsensitiveOption)}},
    };
}

// The source without its comments and its includes, line by line, so that a line number
// still points into the file.
QStringList codeLines(const QString &text)
{
    QString code = text;
    static const QRegularExpression block(QStringLiteral(R"(/\*.*?\*/)"), QRegularExpression::DotMatchesEverythingOption);
    QRegularExpressionMatchIterator it = block.globalMatch(code);
    QList<QRegularExpressionMatch> matches;
    while (it.hasNext())
        matches.prepend(it.next());
    for (const QRegularExpressionMatch &m : std::as_const(matches))
        code.replace(m.capturedStart(), m.capturedLength(), QString(m.captured().count(QLatin1Char('\n')), QLatin1Char('\n')));
    QStringList lines = code.split(QLatin1Char('\n'));
    static const QRegularExpression line(QStringLiteral(R"(//.*$|^\s*#\s*include\b.*$)"));
    for (QString &l : lines)
        l.remove(line);
    return lines;
}

// Every use of the calls of the doors outside them, as "file:line: what: code".
QStringList strayCalls(const QString &sourceRoot)
{
    QStringList found;
    const QList<Door> all = doors();
    QDirIterator files(sourceRoot, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = path.mid(sourceRoot.size() + 1);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = codeLines(QString::fromUtf8(file.readAll()));
        for (const Door &door : all) {
            if (door.files.contains(relative))
                continue;
            for (int i = 0; i < lines.size(); ++i) {
                for (const QRegularExpression &call : door.calls) {
                    if (call.match(lines.at(i)).hasMatch()) {
                        found << QStringLiteral("%1:%2: %3: %4").arg(relative).arg(i + 1).arg(QLatin1String(door.what),
                                                                                                lines.at(i).trimmed());
                        break;
                    }
                }
            }
        }
    }
    return found;
}

} // namespace

class TestReaderDoors : public QObject
{
    Q_OBJECT
private slots:
    void theScanFindsEachKindOfCall_data();
    void theScanFindsEachKindOfCall();
    void everyReaderGoesThroughItsDoor();
};

void TestReaderDoors::theScanFindsEachKindOfCall_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("stray");
    QTest::newRow("image of a path") << "    QImage image(imagePath);" << true;
    QTest::newRow("pixmap of a file") << "setPixmap(QPixmap(fileName));" << true;
    QTest::newRow("icon of a literal file") << "QIcon(\"/usr/share/x.png\")" << true;
    QTest::newRow("pixmap load") << "if (picture.load(path))" << true;
    QTest::newRow("image load") << "onImage.load(onImagePath)" << true;
    QTest::newRow("from data") << "QImage::fromData(bytes)" << true;
    QTest::newRow("reader") << "QImageReader reader(fileName);" << true;
    QTest::newRow("renderer") << "QSvgRenderer svg(bytes);" << true;
    QTest::newRow("renderer made") << "auto r = std::make_unique<QSvgRenderer>(svg);" << true;
    QTest::newRow("svg item of a file") << "new QGraphicsSvgItem(path)" << true;
    QTest::newRow("outline read") << "in >> name >> polygon;" << true;
    QTest::newRow("resource pixmap") << "QPixmap(QStringLiteral(\":/b/splash.png\"))" << false;
    QTest::newRow("resource load") << "picture.load(QStringLiteral(\":/b/Vertical.png\"));" << false;
    QTest::newRow("pixmap of a size") << "QPixmap pixmap((QSizeF(size) * ratio).toSize());" << false;
    QTest::newRow("icon of a pixmap") << "setIcon(QIcon(pixmap));" << false;
    QTest::newRow("format list") << "QImageReader::supportedImageFormats()" << false;
    QTest::newRow("in a comment") << "// QImage image(imagePath);" << false;
}

// The scan tells a call that reads outside bytes from one that does not.
void TestReaderDoors::theScanFindsEachKindOfCall()
{
    QFETCH(QString, line);
    QFETCH(bool, stray);
    const QString root = QDir::temp().filePath(QStringLiteral("scan"));
    QDir(root).removeRecursively();
    QVERIFY(QDir().mkpath(root + QStringLiteral("/shell")));
    QFile file(root + QStringLiteral("/shell/sample.cpp"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(line.toUtf8() + '\n');
    file.close();
    QCOMPARE(strayCalls(root).size(), stray ? 1 : 0);
    QDir(root).removeRecursively();
}

void TestReaderDoors::everyReaderGoesThroughItsDoor()
{
    const QString root = QStringLiteral(KELVANE_SOURCE_DIR "/src");
    QVERIFY(QFileInfo(root + QStringLiteral("/core/base/picturereader.cpp")).isFile());
    const QStringList stray = strayCalls(root);
    QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestReaderDoors)
#include "tst_readerdoors.moc"
