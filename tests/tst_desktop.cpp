// The program as a desktop application: its installation, its version record, its Debian
// package and what it tells assistive technology.

#include "board/piecetable.h"
#include "boardfixture.h"
#include "testpolicy.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/label.h"

#include <QAccessible>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Both readers below sort what they find before comparing, so this list has to stay in
// alphabetical order: ProductName comes before ProductVersion. The comparison is of whole lists,
// so an extra entry fails as surely as a missing one.
const QStringList kVersionEntries{
    QStringLiteral("FileVersion=1.00"),
    QStringLiteral("InternalName=Ajedrez Zorvel"),
    QStringLiteral("OriginalFilename=Ajedrez Zorvel.exe"),
    QStringLiteral("ProductName=Ajedrez Zorvel"),
    QStringLiteral("ProductVersion=1.00"),
};

// The installed desktop entry, the metadata and the icons all take their file names from this, so
// it has to change together with the names the install step writes.
const QString kAppId = QStringLiteral("io.github.zorvel.AjedrezZorvel");

// What a finished command leaves behind. Callers test the status against 0 and show the output as
// the failure message.
struct Run
{
    // -1 stands for a command that did not start, ran out of time or crashed; an exit code of the
    // command's own is 0 or more here, so the two are not confused.
    int status = -1;
    QString output;
};

// Runs a command to its end; its standard output and error together.
Run run(const QString &program, const QStringList &arguments, const QString &directory = {},
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // An empty directory, the default, leaves the command in the test's own working directory.
    process.setWorkingDirectory(directory);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Three minutes, in milliseconds. The wait also returns false when the program could not be
    // started, so a tool that is not installed ends here too, with its name in the message.
    if (!process.waitForFinished(180000))
        return {-1, QStringLiteral("%1 did not finish").arg(program)};
    // After a crash the exit code has no meaning, so it is replaced by -1 and cannot pass for a
    // success.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

// The version record an ELF program carries in its section of its own.
QStringList versionSection(const QString &program, const QString &scratch)
{
    // The dump has a fixed name in the scratch directory, so another call with the same directory
    // writes over it.
    const QString dump = scratch + QStringLiteral("/version.txt");
    // With binary output and a single section selected, objcopy writes that section's bare bytes,
    // without ELF headers around them.
    const Run copy = run(QStringLiteral("objcopy"),
                         {QStringLiteral("-O"), QStringLiteral("binary"),
                          QStringLiteral("--only-section=.zorvel.version"), program, dump});
    // The tool's message is returned in place of the entries: the caller's comparison then fails
    // and shows why.
    if (copy.status != 0)
        return {copy.output};
    QFile file(dump);
    file.open(QIODevice::ReadOnly);
    // Zero bytes are dropped before the split, so a terminator or padding does not end up inside
    // an entry. "A=1\nB=2\n" followed by a zero gives just "A=1" and "B=2".
    QStringList entries = QString::fromUtf8(file.readAll())
                              .remove(QChar(0))
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    entries.sort();
    return entries;
}

// Walks the accessible tree depth first, a node before its children, and appends to the caller's
// list. The starting node must not be null, while null children are passed over. The pointers
// still belong to Qt's accessibility cache and are not to be deleted.
void collect(QAccessibleInterface *node, QList<QAccessibleInterface *> &all)
{
    all.append(node);
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface *child = node->child(i))
            collect(child, all);
    }
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// one it is named after. The tests that need a board build a fresh BoardFixture per row, so a drag
// or a press in one row does not reach the next.
class TestDesktop : public PolicyTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void installedFilesValidate();
    void copyrightCoversWhatIsEmbedded();
    void versionRecordOfTheProgram();
    void versionRecordOfTheWindowsResource();
    void accessibleNamesAndRoles_data();
    void accessibleNamesAndRoles();
    void diagramsDescribedInWords_data();
    void diagramsDescribedInWords();
    void switchPressedThroughAccessibility();
    void piecesTellTheirSquare_data();
    void piecesTellTheirSquare();

private:
    // Shared by the tests that write files: the installed tree, the dumped version section and the
    // compiled resource have different names in it. The directory is deleted along with the test
    // object.
    QTemporaryDir m_scratch;
};

void TestDesktop::initTestCase()
{
    // A failure here stops the whole run, so the other tests can rely on the directory without
    // checking it again.
    QVERIFY(m_scratch.isValid());
    toolkit::setUpApplication(*qApp);
}

// Installs the build into a scratch prefix and examines the result there, so the system's own
// directories are not touched. The install step does not compile anything: the build directory
// must be built already.
void TestDesktop::installedFilesValidate()
{
    const QString prefix = m_scratch.filePath(QStringLiteral("prefix"));
    const Run install =
        run(QStringLiteral("cmake"), {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                                      QStringLiteral("--prefix"), prefix});
    QVERIFY2(install.status == 0, qPrintable(install.output));

    QVERIFY(QFileInfo(prefix + QStringLiteral("/games/ajedrez-zorvel")).isExecutable());
    // The manual page, with the version and the day of the release in its title.
    QFile manual(prefix + QStringLiteral("/share/man/man6/ajedrez-zorvel.6"));
    QVERIFY(manual.open(QIODevice::ReadOnly | QIODevice::Text));
    // The line read keeps its line break, which is why the expected text ends in one.
    QCOMPARE(QString::fromUtf8(manual.readLine()),
             QStringLiteral(".TH AJEDREZ-ZORVEL 6 2026-12-12 \"Ajedrez Zorvel 1.00\" \"Games\"\n"));
    const QString desktop =
        prefix + QStringLiteral("/share/applications/") + kAppId + QStringLiteral(".desktop");
    const QString metainfo =
        prefix + QStringLiteral("/share/metainfo/") + kAppId + QStringLiteral(".metainfo.xml");
    // The picture's real size must match the directory it is filed under. An icon that is absent
    // or unreadable loads as a null image, gives "0x0" and fails the same comparison.
    for (const char *size : {"16x16", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
        QImage icon(prefix +
                    QStringLiteral("/share/icons/hicolor/%1/apps/").arg(QLatin1String(size)) +
                    kAppId + QStringLiteral(".png"));
        QCOMPARE(QStringLiteral("%1x%2").arg(icon.width()).arg(icon.height()), QLatin1String(size));
    }

    QVERIFY(QFileInfo::exists(prefix + QStringLiteral("/share/icons/hicolor/scalable/apps/") +
                              kAppId + QStringLiteral(".svg")));

    // The validator can print warnings and still exit with 0, so its output has to be empty as
    // well.
    const Run desktopCheck = run(QStringLiteral("desktop-file-validate"), {desktop});
    QVERIFY2(desktopCheck.status == 0 && desktopCheck.output.isEmpty(),
             qPrintable(desktopCheck.output));
    // Without the network the result does not depend on whether linked pages can be reached. Just
    // the exit status counts here; remarks in the output are let through.
    const Run metainfoCheck =
        run(QStringLiteral("appstreamcli"),
            {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    QVERIFY2(metainfoCheck.status == 0, qPrintable(metainfoCheck.output));

    // The metadata carry the name and the version of the record.
    QFile entry(desktop);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString entryText = QString::fromUtf8(entry.readAll());
    // The line breaks on both sides make this match a whole line, so "GenericName=" or a
    // translated "Name[es]=" does not satisfy it.
    QVERIFY(entryText.contains(QLatin1String("\nName=Ajedrez Zorvel\n")));
    QVERIFY(entryText.contains(QLatin1String("\nCategories=Game;BoardGame;\n")));
    QFile component(metainfo);
    QVERIFY(component.open(QIODevice::ReadOnly));
    const QString componentText = QString::fromUtf8(component.readAll());
    QVERIFY(componentText.contains(QLatin1String("<name>Ajedrez Zorvel</name>")));
    // Matched as plain text, not parsed: other spacing or another order of the attributes would
    // fail too.
    QVERIFY(
        componentText.contains(QLatin1String("<release version=\"1.00\" date=\"2026-12-12\"/>")));
}

// Debian's tools do not read licences: every font and translation inside the program must have
// a paragraph of the copyright file that names it, with a licence whose text is there too.
void TestDesktop::copyrightCoversWhatIsEmbedded()
{
    QFile file(QStringLiteral(SOURCE_DIR "/debian/copyright"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Paragraphs end at a blank line, even one with spaces in it. Blank lines within a licence
    // text are written as " ." in this format, so they do not cut the text in two.
    const QStringList paragraphs =
        QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\\n\\s*\\n")));
    // A field's value, continuation lines included.
    const auto field = [](const QString &paragraph, const QString &name) {
        // Takes the rest of the field's line and the lines after it that begin with a space, then
        // folds all white space: "Files: fonts/a\n fonts/b" gives "fonts/a fonts/b". An absent
        // field gives an empty string.
        const QRegularExpression pattern(QStringLiteral("(?:^|\\n)%1:([^\\n]*(?:\\n [^\\n]*)*)")
                                             .arg(QRegularExpression::escape(name)));
        return pattern.match(paragraph).captured(1).simplified();
    };
    // Licence texts: a stand-alone paragraph, or the lines below a Files paragraph's licence.
    QStringList licencesWithText;
    for (const QString &paragraph : paragraphs) {
        // The second group needs an indented line right below the licence's name, so a paragraph
        // that merely names a licence does not match. The dot crosses line breaks, so the group
        // runs on to the paragraph's end.
        const QRegularExpressionMatch licence =
            QRegularExpression(QStringLiteral("(?:^|\\n)License: ([^\\n]+)\\n (.+)"),
                               QRegularExpression::DotMatchesEverythingOption)
                .match(paragraph);
        // More than 200 characters, counted after white space is folded, pass for a text; a
        // one-line pointer to a licence does not.
        if (licence.hasMatch() && licence.captured(2).simplified().size() > 200)
            licencesWithText.append(licence.captured(1).trimmed());
    }

    QStringList embedded;
    for (const QString &folder : {QStringLiteral(":/fonts"), QStringLiteral(":/translations")}) {
        // Drops the ":/" of the resource path, so ":/fonts" gives names such as "fonts/x", the
        // form looked up in the Files fields.
        const QString name = folder.mid(2);
        for (const QString &entry : QDir(folder).entryList(QDir::Files))
            embedded.append(name + u'/' + entry);
    }
    // With no resources found the loop below would pass without checking anything.
    QVERIFY2(embedded.size() >= 4, qPrintable(embedded.join(u' ')));
    for (const QString &resource : std::as_const(embedded)) {
        const auto covering =
            std::find_if(paragraphs.begin(), paragraphs.end(), [&](const QString &p) {
                return field(p, QStringLiteral("Files")).split(u' ').contains(resource);
            });
        // Has to come before the iterator is dereferenced below; on failure the macro returns from
        // the test.
        QVERIFY2(covering != paragraphs.end(),
                 qPrintable(resource + QStringLiteral(" has no Files paragraph")));
        QVERIFY2(!field(*covering, QStringLiteral("Copyright")).isEmpty(), qPrintable(resource));
        // The field may carry the licence's text on its continuation lines, so just the first word
        // is kept as the name.
        const QString licence = field(*covering, QStringLiteral("License")).section(u' ', 0, 0);
        QVERIFY2(!licence.isEmpty(), qPrintable(resource + QStringLiteral(" has no licence")));
        // A prefix is enough because the recorded names are whole lines: a licence "A or B" is
        // looked up here as "A" and found under "A or B".
        const bool hasText = std::any_of(licencesWithText.begin(), licencesWithText.end(),
                                         [&](const QString &l) { return l.startsWith(licence); });
        QVERIFY2(hasText, qPrintable(resource + QStringLiteral("'s licence ") + licence +
                                     QStringLiteral(" has no text")));
    }
}

void TestDesktop::versionRecordOfTheProgram()
{
    // Reads the record out of the built program's file; the program itself is not run.
    QCOMPARE(versionSection(QStringLiteral(PROGRAM), m_scratch.path()), kVersionEntries);
}

void TestDesktop::versionRecordOfTheWindowsResource()
{
    // Compiled with the MinGW resource compiler, then read back from the compiled resources.
    const QString compiled = m_scratch.filePath(QStringLiteral("program.res"));
    const QString script = QStringLiteral(SOURCE_DIR "/startup/ajedrez-zorvel.rc");
    // Naming the preprocessor replaces the compiler's default command, so RC_INVOKED, which
    // headers test to hide C declarations from resource scripts, is defined by hand. The command
    // runs in the script's directory, so relative names resolve from there.
    const Run compile = run(
        QStringLiteral("x86_64-w64-mingw32-windres"),
        {QStringLiteral("--preprocessor=cpp"), QStringLiteral("--preprocessor-arg=-DRC_INVOKED"),
         QStringLiteral("-I"), QStringLiteral(BUILD_DIR "/startup"), QStringLiteral("-i"), script,
         QStringLiteral("-O"), QStringLiteral("res"), QStringLiteral("-o"), compiled},
        QStringLiteral(SOURCE_DIR "/startup"));
    QVERIFY2(compile.status == 0, qPrintable(compile.output));
    // No output file is given, so the script form goes to standard output, where run() picks it
    // up.
    const Run readBack =
        run(QStringLiteral("x86_64-w64-mingw32-windres"),
            {QStringLiteral("-i"), compiled, QStringLiteral("-O"), QStringLiteral("rc")});
    QVERIFY2(readBack.status == 0, qPrintable(readBack.output));
    const QString resources = readBack.output;

    QStringList entries;
    // Both parts must be quoted, so the Translation value, which is followed by numbers, is not
    // taken as an entry; it is checked separately below.
    const QRegularExpression value(QStringLiteral(R"re(VALUE "(\w+)", "([^"]*)")re"));
    for (auto match = value.globalMatch(resources); match.hasNext();) {
        const auto found = match.next();
        entries << found.captured(1) + QLatin1Char('=') + found.captured(2);
    }
    entries.sort();
    QCOMPARE(entries, kVersionEntries);
    QVERIFY(resources.contains(QLatin1String("FILEVERSION 1, 0, 0, 0")));
    QVERIFY(resources.contains(QLatin1String("PRODUCTVERSION 1, 0, 0, 0")));
    QVERIFY(resources.contains(QLatin1String("BLOCK \"040904b0\""))); // US English, Unicode
    // The same pair as in the block's name: 0409 is the language 0x409, and 04b0 in hexadecimal is
    // 1200.
    QVERIFY(resources.contains(QLatin1String("VALUE \"Translation\", 0x409, 1200")));
    // The icon: 32 x 32 in two colours, 32 x 32 and 16 x 16 in sixteen.
    QVERIFY(resources.contains(QLatin1String("Has 3 elements")));
    // The bytes are octal: 040 is 32 for width and height, 002 the number of colours. After them
    // come one plane and one bit per pixel. In the next two, 020 is 16 and four bits give sixteen
    // colours.
    QVERIFY(resources.contains(QLatin1String("\"\\040\\040\\002\\000\", 1, 1,")));
    QVERIFY(resources.contains(QLatin1String("\"\\040\\040\\020\\000\", 1, 4,")));
    QVERIFY(resources.contains(QLatin1String("\"\\020\\020\\020\\000\", 1, 4,")));
}

void TestDesktop::accessibleNamesAndRoles_data()
{
    QTest::addColumn<QString>("name");
    // The role travels as an int and is cast back to the enumeration in the test.
    QTest::addColumn<int>("role");
    QTest::newRow("dark rook") << "Torre negra" << int(QAccessible::Window);
    QTest::newRow("light king") << "Rey blanco" << int(QAccessible::Window);
    QTest::newRow("dark pawn") << "Peón negro" << int(QAccessible::Window);
    QTest::newRow("light Torrebalo") << "Torrebalo blanco" << int(QAccessible::Window);
    QTest::newRow("dark queen") << "Dama negra" << int(QAccessible::Window);
    QTest::newRow("tray") << "Piezas capturadas" << int(QAccessible::Window);
    QTest::newRow("panel") << "Diferencias con el ajedrez tradicional" << int(QAccessible::Window);
    QTest::newRow("new pieces") << "Nuevas Piezas" << int(QAccessible::Button);
    QTest::newRow("short castling") << "0_0 Enroque corto" << int(QAccessible::Button);
    QTest::newRow("long castling") << "0_0_0 Enroque Largo" << int(QAccessible::Button);
    QTest::newRow("new game") << "Click Juego Nuevo" << int(QAccessible::Button);
    QTest::newRow("title") << "Ajedrez Zorvel" << int(QAccessible::StaticText);
    QTest::newRow("tray label") << "Coloque aqui las piezas capturadas"
                                << int(QAccessible::StaticText);
    QTest::newRow("short castling diagram")
        << "Enroque corto. Después del enroque corto: en la fila 1, Torre a1, Caballo b1, Alfil "
           "c1, Alfilobalo d1, Dama e1, Torre h1 y Rey i1; f1, g1 y j1 vacías; peones en toda la "
           "fila 2. Las negras, igual en las filas 10 y 9."
        << int(QAccessible::Graphic);
    QTest::newRow("dark Alfilobalo figure") << "Alfilobalo negro" << int(QAccessible::Graphic);
    QTest::newRow("rules text") << "Reglas de las piezas nuevas" << int(QAccessible::EditableText);
}

// Searches the whole accessible tree of the frame for the row's name and role, and counts the
// pieces in it on every row.
void TestDesktop::accessibleNamesAndRoles()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    BoardFixture board;
    QList<QAccessibleInterface *> all;
    collect(QAccessible::queryAccessibleInterface(&board.frame()), all);

    int pieces = 0;
    bool found = false;
    for (QAccessibleInterface *node : all) {
        const QString text = node->text(QAccessible::Name);
        // Name and role must be met by the same node: a name on one and the role on another does
        // not count.
        found = found || (text == name && node->role() == QAccessible::Role(role));
        // The colour must be the last word, in either gender, and a name can end in just one of
        // the four, so a piece is counted once. The role keeps out figures such as "Alfilobalo
        // negro", which is a Graphic.
        for (const char *colour : {" negra", " negro", " blanca", " blanco"})
            pieces += node->role() == QAccessible::Window && text.endsWith(QLatin1String(colour));
    }
    QVERIFY2(found, qPrintable(name));
    // Ten files, two ranks to a side and two sides: 10 x 2 x 2.
    QCOMPARE(pieces, 40);
}

void TestDesktop::diagramsDescribedInWords_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("name");
    // What each diagram shows, read off the drawn pictures.
    QTest::newRow("short castling")
        << "Picture1"
        << "Enroque corto. Después del enroque corto: en la fila 1, Torre a1, Caballo b1, Alfil "
           "c1, Alfilobalo d1, Dama e1, Torre h1 y Rey i1; f1, g1 y j1 vacías; peones en toda la "
           "fila 2. Las negras, igual en las filas 10 y 9.";
    QTest::newRow("long castling")
        << "Picture2"
        << "Enroque largo. Después del enroque largo: en la fila 1, el Rey en c1 y la Torre en d1, "
           "y nada más; peones en toda la fila 2. Las negras, igual en las filas 10 y 9.";
}

// What a castling diagram shows is in its name, after its title, which a screen reader shows on
// the braille line as well as speaking it (a description it would only speak); nothing is said
// twice.
void TestDesktop::diagramsDescribedInWords()
{
    QFETCH(QString, picture);
    QFETCH(QString, name);
    BoardFixture board;
    auto &diagram = board.window(u"Form1").control<toolkit::PictureBox>(picture);
    QAccessibleInterface *graphic = QAccessible::queryAccessibleInterface(&diagram);
    QVERIFY(graphic);
    QCOMPARE(graphic->role(), QAccessible::Graphic);
    QCOMPARE(graphic->text(QAccessible::Name), name);
    // The name already says it all; a description here would be a second telling.
    QCOMPARE(graphic->text(QAccessible::Description), QString());
}

// Presses a label the way a screen reader would, with no mouse or key, and looks for the effect on
// the panel.
void TestDesktop::switchPressedThroughAccessibility()
{
    BoardFixture board;
    auto &opener = board.window(u"Form1").control<toolkit::Label>(QStringLiteral("Label4"));
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(&opener);
    QVERIFY(button && button->actionInterface());
    QCOMPARE(button->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});

    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The action returns no result, so it is judged by what changed. Nothing waits in between: the
    // label must be hidden and the picture visible by the time the call returns.
    QVERIFY(!opener.isVisible());
    QVERIFY(board.window(u"Form1")
                .control<toolkit::PictureBox>(QStringLiteral("Picture2"))
                .isVisible());

    // Labels without a handler offer no action.
    auto &title = board.window(u"Form1").control<toolkit::Label>(QStringLiteral("Label10"));
    // Having no action interface and having one with an empty list are both accepted.
    QVERIFY(
        QAccessible::queryAccessibleInterface(&title)->actionInterface() == nullptr ||
        QAccessible::queryAccessibleInterface(&title)->actionInterface()->actionNames().isEmpty());
}

void TestDesktop::piecesTellTheirSquare_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("delta"); // dragged by its caption
    QTest::addColumn<QString>("place");
    // Files a to j from the left, ranks 1 to 10 from the bottom of the board.
    QTest::newRow("dark rook at start") << "Dialog" << QPoint() << "a10";
    QTest::newRow("dark king at start") << "Dialog4" << QPoint() << "f10";
    QTest::newRow("dark pawn at start") << "Dialog13" << QPoint() << "g9";
    QTest::newRow("light pawn at start") << "Dialog29" << QPoint() << "j2";
    QTest::newRow("light Alfilobalo at start") << "Dialog33" << QPoint() << "d1";
    // From (376, 615) the centre goes to y 333, above rank 5, whose squares begin at y 373. The
    // 282 pixels are four squares of 70.5 each.
    QTest::newRow("pawn four squares up") << "Dialog24" << QPoint(0, -282) << "e6";
    // One file to the right and two ranks down, from b10.
    QTest::newRow("knight jump") << "Dialog1" << QPoint(71, 142) << "c8";
    QTest::newRow("rook onto the tray") << "Dialog39" << QPoint(200, 20) << "bandeja";
    QTest::newRow("rook off the board") << "Dialog30" << QPoint(-40, 250) << "fuera del tablero";
    QTest::newRow("queen onto the panel") << "Dialog5" << QPoint(600, 200) << "fuera del tablero";
    // The window's centre on the last or the first pixel of a square, as the board picture draws
    // them: file e ends at x 410 and f begins at 411; rank 3 ends at y 584 and rank 2 begins at
    // 585. The pawn's centre starts at (376, 615).
    QTest::newRow("centre on e's last column") << "Dialog24" << QPoint(34, 0) << "e2";
    // 376 + 35 = 411, the first column of f; the row before stops at 410, still in e.
    QTest::newRow("centre on f's first column") << "Dialog24" << QPoint(35, 0) << "f2";
    // 615 - 31 = 584, the last row of rank 3; one pixel less, in the next row, gives 585 and rank
    // 2.
    QTest::newRow("centre on rank 3's last row") << "Dialog24" << QPoint(0, -31) << "e3";
    QTest::newRow("centre on rank 2's first row") << "Dialog24" << QPoint(0, -30) << "e2";
}

void TestDesktop::piecesTellTheirSquare()
{
    QFETCH(QString, name);
    QFETCH(QPoint, delta);
    QFETCH(QString, place);
    BoardFixture board;
    toolkit::ChildForm &piece = board.window(name);
    // A null delta means no drag at all, so those rows check the place told at start-up, before
    // any mouse event. Both caption points are taken before the drag begins, so the end is exactly
    // the start plus the delta.
    if (!delta.isNull())
        board.drag(board.captionPoint(piece), board.captionPoint(piece) + delta);

    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&piece);
    // The place is told in the description, apart from the name, so a move changes the one and the
    // piece keeps the other.
    QCOMPARE(accessible->text(QAccessible::Description), place);
    QVERIFY(accessible->text(QAccessible::Name).contains(QLatin1Char(' '))); // "Peón blanco"
}

// Supplies main() with the application object the widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
