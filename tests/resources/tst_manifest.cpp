// Checks the files that carry Tessaro outside its window: the Windows manifest and icon,
// the window icon and the Linux menu entry.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

#include <utility>

namespace {

// The directory is a string literal set by the build and joined at compile time, so the tests read
// the resources in the source tree, not installed copies.
QString resourcePath(const QString &relative)
{
    return QStringLiteral(TESSARO_SOURCE_DIR "/resources/") + relative;
}

// One element of a file read by readXml. The path uses local names without namespace prefixes, for
// example "assembly/assemblyIdentity", so two elements with the same path can still differ in
// namespaceUri.
struct XmlElement
{
    QString path; // names from the root down, joined by '/'
    QString namespaceUri;
    QXmlStreamAttributes attributes;
    QString text;
    qsizetype parent = -1;
};

// A flat list instead of a tree: tests find elements by comparing paths. After an error the list
// may hold the elements read up to that point, so error has to be checked first.
struct XmlDocument
{
    QList<XmlElement> elements; // in document order
    QString error;              // empty when the file is well-formed
};

// Reads the file in one pass with two stacks that grow and shrink together: path holds the names
// of the elements currently open, open their indexes in document.elements. A file that cannot be
// opened is reported through error just like malformed XML.
XmlDocument readXml(const QString &fileName)
{
    XmlDocument document;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        document.error = file.errorString();
        return document;
    }
    QXmlStreamReader reader(&file);
    QStringList path;
    // Indexes rather than pointers, because appending to elements can move the entries in memory.
    QList<qsizetype> open;
    // atEnd() also becomes true after a parse error, so malformed input ends the loop and is
    // reported below it.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // The reader's views are valid only until the next readNext(), so the name is copied
            // into a string.
            path << reader.name().toString();
            document.elements.append({path.join(u'/'), reader.namespaceUri().toString(),
                                      reader.attributes(), {}, open.isEmpty() ? -1 : open.last()});
            open << document.elements.size() - 1;
            break;
        case QXmlStreamReader::EndElement:
            path.removeLast();
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            // Text goes to the innermost open element only, not to its ancestors. It is appended
            // because the reader may deliver one text in several pieces; pure whitespace, such as
            // indentation, is dropped.
            if (!open.isEmpty() && !reader.isWhitespace())
                document.elements[open.last()].text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        document.error = QStringLiteral("Zeile %1: %2").arg(reader.lineNumber()).arg(reader.errorString());
    return document;
}

// A file that cannot be opened gives the same empty array as an empty file, so the callers check
// the size before they read any bytes.
QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Namespace names are compared character by character and are never opened as addresses. The
// manifest mixes several of them, so each row of manifestSetting_data states which one its element
// must belong to.
const QString asmV1 = QStringLiteral("urn:schemas-microsoft-com:asm.v1");
const QString asmV3 = QStringLiteral("urn:schemas-microsoft-com:asm.v3");
const QString compatibilityV1 = QStringLiteral("urn:schemas-microsoft-com:compatibility.v1");
const QString windowsSettings2005 = QStringLiteral("http://schemas.microsoft.com/SMI/2005/WindowsSettings");
const QString windowsSettings2016 = QStringLiteral("http://schemas.microsoft.com/SMI/2016/WindowsSettings");

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void manifestIsWellFormed();
    void manifestSetting_data();
    void manifestSetting();

    void windowsIconHoldsOne32x32TrueColourImage();
    void windowIconIs256x256WithAlpha();
    void windowsWindowIconIsThe256x256Png();

    void desktopEntry_data();
    void desktopEntry();

private:
    XmlDocument m_manifest;
};

// A read error is not judged here, since a failure at this point would skip every test. It stays
// in m_manifest.error, which the manifest tests check themselves, so the icon and menu entry tests
// still run.
void TestResources::initTestCase()
{
    // The manifest as CMake writes it from tessaro.manifest.in.
    m_manifest = readXml(QStringLiteral(TESSARO_MANIFEST));
}

void TestResources::manifestIsWellFormed()
{
    QVERIFY2(m_manifest.error.isEmpty(), qPrintable(m_manifest.error));
    QVERIFY(!m_manifest.elements.isEmpty());
    // Elements are in document order, so the first is the root. Its presence is checked above
    // because first() needs a list that is not empty.
    const XmlElement &root = m_manifest.elements.first();
    QCOMPARE(root.path, QStringLiteral("assembly"));
    QCOMPARE(root.namespaceUri, asmV1);
    QCOMPARE(root.attributes.value(QLatin1StringView("manifestVersion")), QStringLiteral("1.0"));
}

// Each row names an element by path and namespace, the attribute to read and the value wanted.
// onlyOne says whether the element may occur just once; it is false for supportedOS, which is
// repeated for each Windows version.
void TestResources::manifestSetting_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("namespaceUri");
    QTest::addColumn<QString>("attribute"); // empty: the element's text
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("onlyOne");

    const QString identity = QStringLiteral("assembly/assemblyIdentity");
    QTest::addRow("program name") << identity << asmV1 << "name" << "Tessaro" << true;
    // Four numbers: the project's version and a zero.
    QTest::addRow("program version") << identity << asmV1 << "version"
                                     << QStringLiteral(TESSARO_PROJECT_VERSION ".0") << true;
    QTest::addRow("program type") << identity << asmV1 << "type" << "win32" << true;

    const QString level = QStringLiteral(
        "assembly/trustInfo/security/requestedPrivileges/requestedExecutionLevel");
    QTest::addRow("execution level") << level << asmV3 << "level" << "asInvoker" << true;
    QTest::addRow("ui access") << level << asmV3 << "uiAccess" << "false" << true;

    const QString controls = QStringLiteral("assembly/dependency/dependentAssembly/assemblyIdentity");
    QTest::addRow("controls name") << controls << asmV1 << "name"
                                   << "Microsoft.Windows.Common-Controls" << true;
    QTest::addRow("controls version") << controls << asmV1 << "version" << "6.0.0.0" << true;
    QTest::addRow("controls type") << controls << asmV1 << "type" << "win32" << true;
    QTest::addRow("controls architecture") << controls << asmV1 << "processorArchitecture" << "*" << true;
    QTest::addRow("controls key") << controls << asmV1 << "publicKeyToken" << "6595b64144ccf1df" << true;
    QTest::addRow("controls language") << controls << asmV1 << "language" << "*" << true;

    const QString settings = QStringLiteral("assembly/application/windowsSettings/");
    // The empty attribute name selects the text of the element. The comparison is case-sensitive,
    // so "True" and "true" are different values here.
    QTest::addRow("dpi aware") << settings + "dpiAware" << windowsSettings2005 << "" << "True" << true;
    QTest::addRow("long paths") << settings + "longPathAware" << windowsSettings2016 << "" << "false"
                                << true;

    const QString os = QStringLiteral("assembly/compatibility/application/supportedOS");
    // These rows share path and attribute. manifestSetting collects the Ids of all supportedOS
    // elements each time, and a row passes if its own Id is among them, in whatever position.
    QTest::addRow("Windows Vista") << os << compatibilityV1 << "Id"
                                   << "{e2011457-1546-43c5-a5fe-008deee3d3f0}" << false;
    QTest::addRow("Windows 7") << os << compatibilityV1 << "Id"
                               << "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}" << false;
    QTest::addRow("Windows 8") << os << compatibilityV1 << "Id"
                               << "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}" << false;
    QTest::addRow("Windows 8.1") << os << compatibilityV1 << "Id"
                                 << "{1f676c76-80e1-4239-95bb-83d0f6d0da78}" << false;
    QTest::addRow("Windows 10") << os << compatibilityV1 << "Id"
                                << "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" << false;
}

// Collects the values of all elements with the wanted path and namespace, then checks their number
// and content. Elements with the right path in another namespace do not count, but are listed in
// the failure message, because a wrong namespace is otherwise hard to spot.
void TestResources::manifestSetting()
{
    QFETCH(QString, path);
    QFETCH(QString, namespaceUri);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);
    QFETCH(bool, onlyOne);
    QVERIFY2(m_manifest.error.isEmpty(), qPrintable(m_manifest.error));

    QStringList values;
    QStringList otherNamespaces;
    for (const XmlElement &element : std::as_const(m_manifest.elements)) {
        if (element.path != path)
            continue;
        if (element.namespaceUri != namespaceUri) {
            otherNamespaces << element.namespaceUri;
            continue;
        }
        // A matching element that lacks the attribute adds a note in place of a value. It
        // therefore still counts as an occurrence for onlyOne and shows up in the message.
        if (attribute.isEmpty())
            values << element.text;
        else if (element.attributes.hasAttribute(attribute))
            values << element.attributes.value(attribute).toString();
        else
            values << QStringLiteral("(ohne %1)").arg(attribute);
    }
    QVERIFY2(!values.isEmpty(), qPrintable(QStringLiteral("kein %1 im Namensraum %2; gefunden in: %3")
                                               .arg(path, namespaceUri, otherNamespaces.join(u", "))));
    // A second element is rejected even if it carries the same value.
    if (onlyOne)
        QCOMPARE(values.size(), 1);
    QVERIFY2(values.contains(expected),
             qPrintable(QStringLiteral("erwartet %1, gefunden: %2").arg(expected, values.join(u", "))));
}

// Reads the icon byte by byte: a 6-byte header, one 16-byte directory entry, then the image.
// QCOMPARE leaves the function on the first mismatch, so later reads can rely on the sizes checked
// before them.
void TestResources::windowsIconHoldsOne32x32TrueColourImage()
{
    const QByteArray ico = readAll(resourcePath(QStringLiteral("windows/tessaro.ico")));
    constexpr qsizetype headerSize = 6;
    constexpr qsizetype entrySize = 16;
    // The lambdas below do not check bounds themselves. The 22 bytes required here cover the
    // header and the directory entry.
    QVERIFY2(ico.size() >= headerSize + entrySize, "tessaro.ico fehlt oder ist zu kurz");
    const auto u8 = [&](qsizetype at) { return quint8(ico.at(at)); };
    // Icon files store numbers with the low byte first; qFromLittleEndian reads them correctly on
    // any processor and at any alignment.
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(ico.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(ico.constData() + at); };

    QCOMPARE(u16(0), quint16(0)); // reserved
    QCOMPARE(u16(2), quint16(1)); // 1 = icon, 2 = cursor
    QCOMPARE(u16(4), quint16(1)); // number of images

    const qsizetype entry = headerSize;
    QCOMPARE(u8(entry + 0), quint8(32));   // width
    QCOMPARE(u8(entry + 1), quint8(32));   // height
    QCOMPARE(u8(entry + 2), quint8(0));    // palette size: none
    QCOMPARE(u16(entry + 4), quint16(1));  // colour planes
    QCOMPARE(u16(entry + 6), quint16(32)); // bits per pixel
    const quint32 size = u32(entry + 8);
    const quint32 offset = u32(entry + 12);
    // The image must start right after the directory, at byte 6 + 16 = 22, and by the next check
    // reach exactly to the end of the file, with no gap and nothing behind it.
    QCOMPARE(offset, quint32(headerSize + entrySize));
    QCOMPARE(qsizetype(offset) + qsizetype(size), ico.size());

    // The image is a bitmap without file header: its own header must agree with the directory,
    // followed by 32x32 BGRA pixels from the bottom row up and a 1-bit mask.
    constexpr qsizetype dibHeaderSize = 40;
    constexpr qsizetype pixelBytes = 32 * 32 * 4;
    // One bit per pixel makes 32 / 8 = 4 bytes for each of the 32 rows, 128 in all. With 40 bytes
    // of header and 4096 of pixels the image has 4264 bytes, the whole file 4286.
    constexpr qsizetype maskBytes = 32 * 4;
    QCOMPARE(qsizetype(size), dibHeaderSize + pixelBytes + maskBytes);
    QCOMPARE(u32(offset), quint32(dibHeaderSize));
    // Width and height are signed in the bitmap header; a positive height means that the bottom
    // row comes first.
    QCOMPARE(qint32(u32(offset + 4)), qint32(32));  // width
    QCOMPARE(qint32(u32(offset + 8)), qint32(64));  // height of pixels and mask together
    QCOMPARE(u16(offset + 12), quint16(1));          // planes
    QCOMPARE(u16(offset + 14), quint16(32));         // bits per pixel
    QCOMPARE(u32(offset + 16), quint32(0));          // uncompressed

    // Finds the alpha byte, the fourth of a pixel, with y counted from the top although the rows
    // are stored from the bottom. For (0, 0) that is (31 * 32 + 0) * 4 + 3 = 3971 bytes into the
    // pixels, for (31, 31) it is 31 * 4 + 3 = 127.
    const auto alpha = [&](int x, int y) {
        return u8(offset + dibHeaderSize + ((31 - y) * 32 + x) * 4 + 3);
    };
    QCOMPARE(alpha(0, 0), quint8(0));     // outside the rounded corner
    QCOMPARE(alpha(31, 31), quint8(0));
    QCOMPARE(alpha(16, 16), quint8(255)); // the sheet in the middle
}

// Checks the raw header first and then lets Qt decode the file, since a correct header says
// nothing about whether the pixels can be read.
void TestResources::windowIconIs256x256WithAlpha()
{
    const QString fileName = resourcePath(QStringLiteral("icons/tessaro-256.png"));
    const QByteArray png = readAll(fileName);
    // The signature takes 8 bytes and the IHDR chunk 25: length 4, type 4, data 13, checksum 4.
    // That makes 33, so all fixed positions below lie inside the file.
    QVERIFY2(png.size() > 33, "tessaro-256.png fehlt oder ist zu kurz");
    QCOMPARE(png.left(8), QByteArray("\x89PNG\r\n\x1a\n"));
    QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
    // PNG stores numbers with the high byte first, unlike the icon files. Width and height open
    // the IHDR data at bytes 16 and 20.
    QCOMPARE(qFromBigEndian<quint32>(png.constData() + 16), quint32(256));
    QCOMPARE(qFromBigEndian<quint32>(png.constData() + 20), quint32(256));
    QCOMPARE(quint8(png.at(24)), quint8(8)); // bits per channel
    QCOMPARE(quint8(png.at(25)), quint8(6)); // colour type 6: RGB with alpha

    QImage image;
    QVERIFY2(image.load(fileName), "Qt kann tessaro-256.png nicht lesen");
    QCOMPARE(image.size(), QSize(256, 256));
    QVERIFY(image.hasAlphaChannel());
    // Two opposite corners must be fully transparent and the middle fully opaque; an alpha channel
    // alone could still be opaque everywhere.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(255, 255).alpha(), 0);
    QCOMPARE(image.pixelColor(128, 128).alpha(), 255);
}

void TestResources::windowsWindowIconIsThe256x256Png()
{
    // The Windows window's icon: one directory entry for a 256x256 image (stored as 0) with 32
    // bits per pixel, whose data are the bytes of tessaro-256.png.
    const QByteArray ico = readAll(resourcePath(QStringLiteral("windows/tessaro-window.ico")));
    const QByteArray png = readAll(resourcePath(QStringLiteral("icons/tessaro-256.png")));
    constexpr qsizetype headerSize = 6;
    constexpr qsizetype entrySize = 16;
    QVERIFY2(ico.size() >= headerSize + entrySize, "tessaro-window.ico fehlt oder ist zu kurz");
    QVERIFY2(!png.isEmpty(), "tessaro-256.png fehlt");
    const auto u8 = [&](qsizetype at) { return quint8(ico.at(at)); };
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(ico.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(ico.constData() + at); };

    QCOMPARE(u16(0), quint16(0));
    QCOMPARE(u16(2), quint16(1));
    QCOMPARE(u16(4), quint16(1));
    const qsizetype entry = headerSize;
    // A single byte ends at 255, so the directory writes 256 as 0.
    QCOMPARE(u8(entry + 0), quint8(0)); // 256
    QCOMPARE(u8(entry + 1), quint8(0));
    QCOMPARE(u16(entry + 6), quint16(32));
    QCOMPARE(u32(entry + 8), quint32(png.size()));
    QCOMPARE(u32(entry + 12), quint32(headerSize + entrySize));
    // mid() without a length runs to the end of the file, so this also rules out additional bytes
    // after the picture.
    QCOMPARE(ico.mid(headerSize + entrySize), png);
}

// Expected values are the complete text after the equals sign, including the semicolon that closes
// the lists in Categories and Keywords.
void TestResources::desktopEntry_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::addRow("Type") << "Type" << "Application";
    QTest::addRow("Name") << "Name" << "Tessaro";
    QTest::addRow("GenericName") << "GenericName" << "Feedback-Prompt-Generator";
    QTest::addRow("Comment") << "Comment"
                             << QStringLiteral("Erstellt Feedback-Prompts zu Schülertexten für KI-Werkzeuge");
    // Program and icon are given by bare name, without a directory or file extension, so the
    // desktop looks them up in its search paths.
    QTest::addRow("Exec is the installed program") << "Exec" << "tessaro";
    QTest::addRow("Icon is the installed icon") << "Icon" << "tessaro";
    QTest::addRow("Terminal") << "Terminal" << "false";
    QTest::addRow("Categories") << "Categories" << "Education;X-Teaching;";
    QTest::addRow("Keywords") << "Keywords"
                              << QStringLiteral("Feedback;Prompt;KI;Schule;Unterricht;Schülertext;Korrektur;");
}

// Goes through the file line by line, remembers the current group and collects the values of the
// key within [Desktop Entry]. Comparing with a list of one makes a missing key fail as well as one
// that occurs twice.
void TestResources::desktopEntry()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);

    const QByteArray contents = readAll(resourcePath(QStringLiteral("linux/tessaro.desktop")));
    QVERIFY2(!contents.isEmpty(), "tessaro.desktop fehlt oder ist leer");
    QString group;
    QStringList values;
    for (const QString &line : QString::fromUtf8(contents).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // While group is still empty this line is the first group header, and it must be
            // [Desktop Entry]; later groups may have any name.
            QVERIFY2(!group.isEmpty() || line == u"[Desktop Entry]",
                     "die erste Gruppe muss [Desktop Entry] sein");
            group = line;
            continue;
        }
        QVERIFY2(!group.isEmpty(), qPrintable(QStringLiteral("Eintrag vor jeder Gruppe: ") + line));
        // The key is everything before the first equals sign and must match exactly, so "Name[de]"
        // or a key followed by a space is not taken for "Name". The value is all that follows,
        // including any further equals signs.
        if (group == u"[Desktop Entry]" && line.section(u'=', 0, 0) == key)
            values << line.section(u'=', 1);
    }
    QCOMPARE(values, QStringList{expected});
}

// Starts only a QCoreApplication, so the tests need no display; QImage works without a GUI
// application.
QTEST_GUILESS_MAIN(TestResources)
#include "tst_manifest.moc"
