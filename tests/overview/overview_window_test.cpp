// The overview window driven as an evaluator would, over a folder of records of
// several companies and action levels, one of them damaged.
#include "overview/overview_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <memory>

#include "catalog/record_list.h"
#include "core/action_level.h"
#include "overview/record_table.h"
#include "tests/catalog/catalog_fixture.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"

namespace {

using kintora::overview::Column;
using kintora::overview::OverviewWindow;
using kintora::test::click;
using kintora::test::waitFor;

// Upper limit in milliseconds, not a fixed delay: the waits that use it return as soon as the
// listing, or the awaited change in the rows, has come, so a large value costs time only in a
// failing run.
constexpr int kListingMs = 20000;

// Each test starts from a shown window that has already listed five files: four readable records
// and a damaged one. Tests count on exactly these, for instance 5 rows unfiltered, 2 under "planta
// 1" and 7 once two more are written, so a file added in SetUp() changes the numbers expected in
// several of them.
class OverviewTest : public kintora::test::CatalogFolder {
protected:
    void SetUp() override {
        CatalogFolder::SetUp();
        // The program's tables, as the program has them once it runs.
        kintora::loadTables(kintora::scoreTables(), KINTORA_DATA_DIR);
        light = write(QStringLiteral("ligera.rula"), lightRecord());
        sample = write(QStringLiteral("planta 1/muestra.rula"), kintora::test::sampleRecord());
        quoted = write(QStringLiteral("planta 1/yunque.rula"), quotedRecord());
        heavy = write(QStringLiteral("planta 2/pesada.rula"), heavyRecord());
        // An object opened and never closed, so the parser fails on it, and the row's reason has
        // to be the one about invalid JSON.
        damaged = writeBytes(QStringLiteral("planta 2/rota.rula"), "{");
        window = std::make_unique<OverviewWindow>();
        // The function given here returns at once, so no folder dialog can open and hold up a test
        // that nobody is there to answer.
        window->setFolderChooser([](QWidget*, const QString&) { return QString(); });
        window->show();
        // A fatal failure here leaves SetUp() before the listing, and GoogleTest then skips the
        // test's body. The clicks need a window on screen, as they are aimed by the positions of
        // its cells and header sections.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        list(root());
    }
    // GoogleTest calls this before it destroys the fixture, so the window goes while the members
    // of the base class are still there.
    void TearDown() override { window.reset(); }

    // Lists `folder` and waits for its rows.
    void list(const QString& folder) {
        // wait() runs the event loop and counts only signals that arrive while it runs, so
        // `listed` has to come after setFolder() has returned. A failed assertion here ends only
        // this function: the test that called it goes on.
        QSignalSpy listed(window.get(), &OverviewWindow::listed);
        window->setFolder(folder);
        ASSERT_TRUE(listed.wait(kListingMs));
    }

    // The low end of the comparisons: its level must be below that of heavyRecord(), and its
    // company comes first among the named ones when the rows are grouped.
    static kintora::record::Record lightRecord() {
        kintora::record::Record r = kintora::test::sampleRecord();
        r.identification.company = QStringLiteral("Almacenes Abril");
        // Emptied first, so that nothing the sample answered beyond the seven parts set below can
        // raise the score.
        r.answers = {};
        r.answers.upperArm = r.answers.lowerArm = r.answers.wrist = r.answers.wristTwist = 1;
        r.answers.neck = r.answers.trunk = r.answers.legs = 1;
        return r;
    }
    // Keeps the sample's company but changes the workstation, so that grouping has two
    // workstations to tell apart within one company.
    static kintora::record::Record heavyRecord() {
        kintora::record::Record r = kintora::test::sampleRecord();
        r.identification.workstation = QStringLiteral("Muelle de carga");
        r.identification.worker = QStringLiteral("Pedro Ruiz");
        r.answers.upperArm = 4;
        r.answers.upperArmAbducted = r.answers.upperArmRotated = true;
        r.answers.wrist = 3;
        r.answers.trunk = 4;
        r.answers.neck = 4;
        r.answers.legs = 2;
        r.answers.force = 6;
        return r;
    }
    // Reads the file again and scores it with the program's own functions, so tests compare the
    // window with the calculation rather than with fixed numbers. Where there is no score or no
    // level the result is 0, which is outside the levels 1 to 4 that the filter test goes through.
    int levelOf(const QString& path) const {
        const auto scores = kintora::computeScores(kintora::record::load(path).answers, tables());
        return scores ? kintora::actionLevel(scores->grand).value_or(0) : 0;
    }

    QTableView* table() const { return window->table(); }
    // Counts the rows left by the filter, not the files in the folder: it drops to 0 when the text
    // matches nothing.
    int shown() const { return window->shownRows()->rowCount(); }
    // In the order shown, so a path's position in the list is its row. indexOf() gives -1 for a
    // path filtered out or not yet listed, which is why tests check the row before they use it.
    QStringList shownPaths() const {
        QStringList paths;
        for (int i = 0; i < shown(); ++i) paths << window->pathAt(i);
        return paths;
    }
    // A cell with nothing to display reads as an empty string, and so does a row that does not
    // exist. A test that expects an empty cell must therefore first make sure that its row was
    // found.
    QString cell(int row, Column column) const {
        return window->shownRows()->index(row, int(column)).data().toString();
    }
    template <class W>
    W* child(const char* name) const {
        // Searches the whole tree below the window by object name and type. ASSERT_NE cannot be
        // used in a function that returns a value, so a missing widget is recorded by name and the
        // null pointer is still returned.
        W* w = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void clickHeader(Column column) {
        QHeaderView* header = table()->horizontalHeader();
        // Brings the column into view, as a click on a section outside the viewport would miss it.
        // Row 0 only serves to reach the column, but it must exist, so at least one row has to be
        // shown.
        table()->scrollTo(window->shownRows()->index(0, int(column)));
        // Taken after the scroll, since the position is relative to the viewport and moves with
        // it. A section that starts at 200 and is 80 wide is clicked at 240, away from the edges
        // where a press would resize it.
        const int x =
            header->sectionViewportPosition(int(column)) + header->sectionSize(int(column)) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // The shown row of `path`, chosen by a click on its worker's cell.
    void clickRow(const QString& path) {
        const int row = int(shownPaths().indexOf(path));
        ASSERT_GE(row, 0);
        const QModelIndex index = window->shownRows()->index(row, int(Column::Worker));
        // visualRect() gives viewport coordinates for the current scroll position, so the scroll
        // comes first and the click goes to the viewport, not to the table. The check of the
        // current row afterwards proves that the click landed where it was meant to.
        table()->scrollTo(index);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {},
                          table()->visualRect(index).center());
        ASSERT_EQ(table()->currentIndex().row(), row);
    }

    // Paths as write() returned them. They are compared directly with those of pathAt(), so both
    // must be spelled alike.
    QString light, sample, quoted, heavy, damaged;
    std::unique_ptr<OverviewWindow> window;
};

TEST_F(OverviewTest, ListsEveryRecordWithItsScoresAndTheDamagedOneWithItsReason) {
    EXPECT_EQ(shown(), 5);
    const int row = int(shownPaths().indexOf(heavy));
    ASSERT_GE(row, 0);
    EXPECT_EQ(cell(row, Column::Worker), QStringLiteral("Pedro Ruiz"));
    EXPECT_EQ(cell(row, Column::Date), QStringLiteral("2026-12-15"));
    EXPECT_EQ(cell(row, Column::Side), QStringLiteral("Derecho"));
    const auto scores = kintora::computeScores(heavyRecord().answers, tables());
    ASSERT_TRUE(scores);
    EXPECT_EQ(cell(row, Column::Grand), QString::number(scores->grand));
    EXPECT_EQ(cell(row, Column::Trunk), QString::number(scores->parts.trunk));
    // Only the beginning is compared, up to the colon, so the wording that describes the level can
    // change without breaking this.
    EXPECT_TRUE(cell(row, Column::Level)
                    .startsWith(QStringLiteral("Nivel de actuación %1: ").arg(levelOf(heavy))));
    EXPECT_EQ(cell(row, Column::Photo), QStringLiteral("No"));
    // The level in its colour, its colour named for a screen reader.
    const QModelIndex level = window->shownRows()->index(row, int(Column::Level));
    EXPECT_TRUE(level.data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(level.data(Qt::AccessibleTextRole).toString().endsWith(u')'));

    const int bad = int(shownPaths().indexOf(damaged));
    ASSERT_GE(bad, 0);
    EXPECT_TRUE(cell(bad, Column::Problem).contains(QStringLiteral("no es JSON válido")));
    EXPECT_TRUE(cell(bad, Column::Grand).isEmpty());
    EXPECT_TRUE(child<QLabel>("Status")->text().contains(QStringLiteral("Evaluaciones: 5")));
}

// A draft made from a photo awaits the evaluator: it says so where a level would
// be; a record unfinished by the evaluator has none.
TEST_F(OverviewTest, ADraftIsListedAsNotReviewed) {
    kintora::record::Record draft = photoRecord();
    draft.answers = {};
    draft.draft = kintora::record::Draft{};
    const QString drafted = write(QStringLiteral("borradores/foto.rula"), draft);
    const QString unfinished = write(QStringLiteral("sin acabar.rula"), unfinishedRecord());
    // The listing made in SetUp() is older than these two files, so the folder is listed again
    // before their rows are looked up.
    list(root());
    const int row = int(shownPaths().indexOf(drafted));
    ASSERT_GE(row, 0);
    EXPECT_EQ(cell(row, Column::Level), QStringLiteral("sin revisar"));
    EXPECT_TRUE(cell(row, Column::Grand).isEmpty());
    EXPECT_EQ(cell(row, Column::Photo), QStringLiteral("Sí"));
    const int other = int(shownPaths().indexOf(unfinished));
    ASSERT_GE(other, 0);
    EXPECT_TRUE(cell(other, Column::Level).isEmpty());
}

TEST_F(OverviewTest, SortsByAColumnsHeaderEitherWay) {
    // Without two different levels the check of which record comes first, at the end of the loop,
    // would prove nothing.
    ASSERT_LT(levelOf(light), levelOf(heavy));
    for (int click = 0; click < 2; ++click) {
        clickHeader(Column::Grand);
        // The direction is read from the header after each click, so the test does not depend on
        // which one the first click gives.
        const Qt::SortOrder order = table()->horizontalHeader()->sortIndicatorOrder();
        EXPECT_EQ(table()->horizontalHeader()->sortIndicatorSection(), int(Column::Grand));
        QList<int> grands;
        // The damaged record's cell is empty and toInt() makes it 0, so its row is expected first
        // going up and last going down. Grands of 3, 0 and 7 must show as 0, 3, 7 or as 7, 3, 0.
        // Only the numbers are compared, so records with equal grands may stand in either order.
        for (int i = 0; i < shown(); ++i) grands << cell(i, Column::Grand).toInt();
        QList<int> sorted = grands;
        std::sort(sorted.begin(), sorted.end());
        if (order == Qt::DescendingOrder) std::reverse(sorted.begin(), sorted.end());
        EXPECT_EQ(grands, sorted) << "click " << click;
        // The lightest first going up, the heaviest going down.
        EXPECT_EQ(shownPaths().indexOf(order == Qt::AscendingOrder ? light : heavy) <
                      shownPaths().indexOf(order == Qt::AscendingOrder ? heavy : light),
                  true);
    }
}

TEST_F(OverviewTest, FiltersByTextAndByLevel) {
    QLineEdit* text = child<QLineEdit>("FilterText");
    QTest::mouseClick(text, Qt::LeftButton);
    QTest::keyClicks(text, QStringLiteral("yunque"));
    EXPECT_EQ(shownPaths(), QStringList{quoted});
    // Added to what is already typed, so the filter becomes "yunquex", which no row contains. With
    // no rows left there is nothing to export, and the button must say so.
    QTest::keyClicks(text, QStringLiteral("x"));
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(child<QPushButton>("ExportCsv")->isEnabled());
    text->selectAll();
    QTest::keyClick(text, Qt::Key_Backspace);
    EXPECT_EQ(shown(), 5);

    // The level filter by keyboard: each level's rows, then those without a score.
    QComboBox* levels = child<QComboBox>("LevelFilter");
    levels->setFocus();
    // Each press moves one entry down from the first, which filters nothing, so the press number
    // is the level. The fifth press, after the loop, reaches the entry for rows without a score.
    for (int level = 1; level <= 4; ++level) {
        QTest::keyClick(levels, Qt::Key_Down);
        QStringList expected;
        for (const QString& path : {light, sample, quoted, heavy})
            if (levelOf(path) == level) expected << path;
        QStringList paths = shownPaths();
        // Both lists are sorted because the filter decides which rows are shown, not their order.
        // A level that no record has compares two empty lists.
        paths.sort();
        expected.sort();
        EXPECT_EQ(paths, expected) << "level " << level;
    }
    QTest::keyClick(levels, Qt::Key_Down);
    EXPECT_EQ(shownPaths(), QStringList{damaged});
}

TEST_F(OverviewTest, GroupsByCompanyAndWorkstation) {
    // Sorted by worker first, so that rows of one group do not stand together merely because of
    // the column in use: the grouping has to prevail over it.
    clickHeader(Column::Worker);
    click(child<QCheckBox>("Grouped"));
    ASSERT_TRUE(window->shownRows()->grouped());
    // Each company's and workstation's rows together, the groups in order.
    QStringList groups;
    for (int i = 0; i < shown(); ++i) {
        const QString group = cell(i, Column::Company) + u'|' + cell(i, Column::Workstation);
        // A name is added when it differs from the previous row's, so one already in the list
        // means that its group was split. Rows A, A, B, A fail at the fourth. The empty list is
        // tested first because last() needs an element.
        if (groups.isEmpty() || groups.last() != group) {
            EXPECT_FALSE(groups.contains(group)) << group.toStdString();
            groups << group;
        }
    }
    // The damaged one, Abril, Peña's line and its dock, Yunque.
    EXPECT_EQ(groups.size(), 5);
    EXPECT_LT(shownPaths().indexOf(light), shownPaths().indexOf(quoted));
}

TEST_F(OverviewTest, EnterOrADoubleClickAsksToOpenTheRecord) {
    // The spy keeps one list of arguments for each emission: opened[1][0] is the path sent by the
    // second request.
    QSignalSpy opened(window.get(), &OverviewWindow::openRequested);
    clickRow(quoted);
    QTest::keyClick(table(), Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString(), quoted);

    // A cell of another column than the one clickRow() uses, so opening does not depend on the
    // worker's cell.
    const int row = int(shownPaths().indexOf(heavy));
    const QModelIndex index = window->shownRows()->index(row, int(Column::Task));
    // A double click's first press, then the double click on the same cell.
    const QPoint at = table()->visualRect(index).center();
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(opened.size(), 1);  // a single click only chooses
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1][0].toString(), heavy);
}

TEST_F(OverviewTest, NewAtTheSameWorkstationKeepsTheJobAndTheEvaluator) {
    QSignalSpy asked(window.get(), &OverviewWindow::newRecordRequested);
    clickRow(heavy);
    click(child<QPushButton>("NewAtSameWorkstation"));
    ASSERT_EQ(asked.size(), 1);
    const auto kept = asked[0][0].value<kintora::record::Identification>();
    // A const reference bound to a member of the returned temporary keeps that whole record alive
    // until the end of the test.
    const kintora::record::Identification& from = heavyRecord().identification;
    EXPECT_EQ(kept.company, from.company);
    EXPECT_EQ(kept.workstation, from.workstation);
    EXPECT_EQ(kept.task, from.task);
    EXPECT_EQ(kept.evaluator, from.evaluator);
    EXPECT_TRUE(kept.worker.isEmpty());
    EXPECT_TRUE(kept.observations.isEmpty());
    // Not for a record that cannot be read.
    clickRow(damaged);
    EXPECT_FALSE(child<QPushButton>("NewAtSameWorkstation")->isEnabled());
}

TEST_F(OverviewTest, FilesThatChangeAreListedAfresh) {
    QSignalSpy listed(window.get(), &OverviewWindow::listed);
    // No list() follows: the row has to appear because the window itself notices the new file.
    const QString added = write(QStringLiteral("planta 2/nueva.rula"), lightRecord());
    ASSERT_TRUE(waitFor([&] { return shownPaths().contains(added); }, kListingMs));
    // A record rewritten shows its new answers.
    kintora::record::Record changed = lightRecord();
    changed.identification.worker = QStringLiteral("Otra Persona");
    // The same name as in SetUp(), so `light` remains its path and only the content differs.
    write(QStringLiteral("ligera.rula"), changed);
    ASSERT_TRUE(waitFor(
        [&] {
            // Looked up at each attempt, as a new listing can move the row or leave it out for a
            // moment; a missing row means waiting on, not failing.
            const int row = int(shownPaths().indexOf(light));
            return row >= 0 && cell(row, Column::Worker) == QStringLiteral("Otra Persona");
        },
        kListingMs));
    // "Actualizar" reads it again at once.
    ASSERT_TRUE(QFile::remove(added));
    listed.clear();
    click(child<QPushButton>("Refresh"));
    ASSERT_TRUE(waitFor([&] { return !shownPaths().contains(added); }, kListingMs));
}

TEST_F(OverviewTest, ExportsTheRowsShown) {
    // The text is part of the folder's name in the paths of `sample` and `quoted`, so those two
    // rows remain.
    QTest::keyClicks(child<QLineEdit>("FilterText"), QStringLiteral("planta 1"));
    ASSERT_EQ(shown(), 2);
    const QString csv = at(QStringLiteral("tabla.csv"));
    // The function holds `csv` by reference and stays in the window until another replaces it, so
    // it must not be called once this test's body has ended.
    window->setExportChooser([&](QWidget*, const QString&) { return csv; });
    // By its access key, as from the keyboard alone.
    window->activateWindow();
    // Qt delivers a shortcut only in the active window, so the key press must wait for the
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(kintora::test::waitFor([&] { return QFileInfo::exists(csv); }));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("company,workstation,")));
    // The path is the last column, so a path followed by the line end matches the close of a whole
    // row.
    EXPECT_TRUE(text.contains(sample + QStringLiteral("\r\n")));
    EXPECT_TRUE(text.contains(quoted + QStringLiteral("\r\n")));
    EXPECT_FALSE(text.contains(light));

    // Where it cannot be written: the error report names the file; nothing is left.
    const QString nowhere = at(QStringLiteral("no está/tabla.csv"));
    window->setExportChooser([&](QWidget*, const QString&) { return nowhere; });
    // Made before the click, because the report's text is read straight after it, with no wait
    // between.
    kintora::test::MessageBoxAnswers reports("ErrorReport");
    click(child<QPushButton>("ExportCsv"));
    ASSERT_EQ(reports.texts().size(), 1);
    EXPECT_TRUE(reports.texts()[0].contains(nowhere)) << reports.texts()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

// A point a pose model proposed and the evaluator never confirmed nor moved is
// said in its row, the joints named in its tooltip and their keys in the CSV;
// points placed, confirmed or moved are checked ones.
TEST_F(OverviewTest, SaysWhichProposedPointsAreStillUnchecked) {
    using kintora::posture::Joint;
    using kintora::posture::Origin;
    kintora::record::Record r = photoRecord();
    r.identification.worker = QStringLiteral("Eva Sanz");
    kintora::posture::Posture& p = r.photo->posture;
    // Every origin appears at least once, but only the elbow and the wrist are still as proposed,
    // so those two alone may be named.
    const std::pair<Joint, Origin> points[] = {
        {Joint::Shoulder, Origin::Confirmed}, {Joint::Elbow, Origin::Proposed},
        {Joint::Wrist, Origin::Proposed},     {Joint::Hip, Origin::Placed},
        {Joint::Knee, Origin::Moved},
    };
    for (const auto& [joint, origin] : points) {
        // The x grows by 4 with the joint's number, so no two points coincide: number 2 lies at
        // 18, number 3 at 22.
        p[joint] = kintora::posture::Point{10.0 + 4 * int(joint), 20.0};
        p.setOrigin(joint, origin);
    }
    const QString proposed = write(QStringLiteral("fotos/eva.rula"), r);
    kintora::record::Record all = r;
    all.identification.worker = QStringLiteral("Ana Gil");
    // The same points with only their origins changed, so an empty cell in this row can only be
    // due to the confirmation.
    all.photo->posture = kintora::posture::allConfirmed(all.photo->posture);
    const QString confirmed = write(QStringLiteral("fotos/ana.rula"), all);
    list(root());
    // The five files of SetUp() and the two just written.
    ASSERT_EQ(shown(), 7);

    const int row = int(shownPaths().indexOf(proposed));
    ASSERT_GE(row, 0);
    EXPECT_EQ(cell(row, Column::Unchecked), QStringLiteral("sin comprobar"));
    EXPECT_EQ(window->shownRows()->index(row, int(Column::Unchecked)).data(Qt::ToolTipRole),
              QStringLiteral("sin comprobar: codo, muñeca"));
    for (const QString& path : {confirmed, sample, heavy}) {
        const int other = int(shownPaths().indexOf(path));
        ASSERT_GE(other, 0);
        EXPECT_EQ(cell(other, Column::Unchecked), QString()) << path.toStdString();
    }
    // The filter finds the rows still to check.
    QTest::keyClicks(child<QLineEdit>("FilterText"), QStringLiteral("sin comprobar"));
    EXPECT_EQ(shownPaths(), QStringList{proposed});

    const QString csv = at(QStringLiteral("tabla.csv"));
    window->setExportChooser([&](QWidget*, const QString&) { return csv; });
    // By its access key, as from the keyboard alone.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(kintora::test::waitFor([&] { return QFileInfo::exists(csv); }));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);  // the header, the row, and nothing after the last line end
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(",photo,unchecked,path")));
    // The joints are separated by a space, so they stay within one field between the photo's 1 and
    // the path. The CSV has their keys where the tooltip has their Spanish names.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(",1,elbow wrist,") + proposed));
}

TEST_F(OverviewTest, KeepsItsSizeAndFolder) {
    window->resize(820, 430);
    window->close();
    // The new window is built before the assignment destroys the old one, so the size and the
    // folder must be stored by the time close() returns, not in the destructor. The new one is
    // given no folder here: it has to recall it.
    window = std::make_unique<OverviewWindow>();
    EXPECT_EQ(window->folder(), QFileInfo(root()).absoluteFilePath());
    EXPECT_EQ(window->size(), QSize(820, 430));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Evaluaciones de una carpeta"));
    EXPECT_FALSE(window->accessibleName().isEmpty());
}

TEST_F(OverviewTest, AnUnreadableFolderIsSaidInTheWindow) {
    // `listed` is awaited here as well, so the window must announce the end of a listing that
    // failed; otherwise this would run into the time limit.
    list(at(QStringLiteral("no está")));
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(child<QLabel>("Status")->text().contains(
        QStringLiteral("No se puede leer la carpeta «%1»: no existe.")
            .arg(at(QStringLiteral("no está")))));
}

}  // namespace
