// "Proponer respuestas" as the evaluator reads it: every note whole, in both
// languages; why an option applies where its words do not describe the posture;
// and the dialog beside the photo, not over it.
#include "measurement/proposal_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "measurement/photo_canvas.h"
#include "tests/measurement/photo_window_fixture.h"
#include "tests/support/english.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "widgets/posture_names.h"

namespace {

using kintora::ProposalDialog;
using kintora::posture::Angles;
using kintora::posture::Explanation;
using kintora::posture::Proposal;
using kintora::posture::Question;

// Index of the column whose text both note tests compare; it has to follow the dialog's column
// order.
constexpr int kNoteColumn = 4;

// The proposal for `question` with its angle at `degrees`.
Proposal proposal(Question question, double degrees) {
    Angles a;
    // The same value goes into each flexion angle, so one helper serves every question the tests
    // pass. Abduction is not set here, which is why abducted() exists.
    a.upperArmFlexion = a.elbowFlexion = a.wristFlexion = a.neckFlexion = a.trunkFlexion = degrees;
    // The result is dereferenced without a check, so call this only with a question and angle that
    // yield a proposal.
    return *kintora::posture::propose(question, a);
}

// The upper arm's proposal from its abduction at `degrees` (a frontal view).
Proposal abducted(double degrees) {
    Angles a;
    a.upperArmAbduction = degrees;
    return *kintora::posture::propose(Question::UpperArm, a);
}

// The dialog shown (not run modally), with the rows `proposals`.
std::unique_ptr<ProposalDialog> shown(const std::vector<Proposal>& proposals) {
    auto dialog = std::make_unique<ProposalDialog>(proposals, kintora::AssessmentAnswers{},
                                                   ProposalDialog::OptionText{});
    dialog->show();
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // Lets pending layout events run, so that the cell sizes read afterwards are the final ones.
    QApplication::processEvents();
    return dialog;
}

// Every cell of the rows shows its text whole: within the rows' width, and as
// tall as its words wrapped at its width.
void expectEveryTextWhole(QTreeWidget* rows) {
    const QFontMetrics fm(rows->font());
    // Qt's common style insets item text by this much on both sides. With a metric of 2 the margin
    // is 3, and a cell 200 wide leaves 194 for words.
    const int margin = rows->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rows) + 1;
    for (int i = 0; i < rows->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = rows->topLevelItem(i);
        for (int c = 1; c < rows->columnCount(); ++c) {
            const QString text = item->text(c);
            if (text.isEmpty()) continue;
            SCOPED_TRACE(text.toStdString());
            // The item's rectangle spans all columns, so it is cut down to this column's strip.
            // The strip is ten viewports tall so that a row below the visible part keeps its full
            // height.
            const QRect cell = rows->visualItemRect(item).intersected(
                QRect(rows->header()->sectionViewportPosition(c), 0, rows->header()->sectionSize(c),
                      rows->viewport()->height() * 10));
            EXPECT_LE(cell.right(), rows->viewport()->width());
            // The height of 100000 leaves wrapping limited by the width alone. A single word too
            // long to wrap makes the result wider than asked, which the width check then catches.
            const QRect needed = fm.boundingRect(QRect(0, 0, cell.width() - 2 * margin, 100000),
                                                 Qt::TextWordWrap, text);
            EXPECT_LE(needed.width(), cell.width() - 2 * margin);
            EXPECT_LE(needed.height(), cell.height());
        }
    }
}

// Negative degrees are extension: -18 is 2 short of the 20° limit, 62 is 2 past 60° of flexion,
// -14 is 1 short of 15° and 8 is 2 short of 10°. The tests find rows by position, so the order
// matters. The vector is built before main() and so before any test's set-up.
const std::vector<Proposal> kNearEdges = {
    proposal(Question::UpperArm, -18), proposal(Question::LowerArm, 62),
    proposal(Question::Wrist, -14), proposal(Question::Neck, 8), proposal(Question::Trunk, -2)};

TEST(ProposalNotes, SayTheEdgeInWordsAndAreReadWholeInBothLanguages) {
    {
        const auto dialog = shown(kNearEdges);
        QTreeWidget* rows = dialog->rows();
        ASSERT_EQ(rows->topLevelItemCount(), 5);
        EXPECT_EQ(rows->topLevelItem(0)->text(kNoteColumn),
                  QStringLiteral("cerca del límite de 20° de extensión"));
        EXPECT_EQ(rows->topLevelItem(1)->text(kNoteColumn),
                  QStringLiteral("cerca del límite de 60° de flexión"));
        // Only the beginning is compared, since this note goes on after the line break.
        EXPECT_TRUE(rows->topLevelItem(2)
                        ->text(kNoteColumn)
                        .startsWith(QStringLiteral("cerca del límite de 15° de extensión\n")));
        EXPECT_EQ(rows->topLevelItem(3)->text(kNoteColumn),
                  QStringLiteral("cerca del límite de 10° de flexión"));
        expectEveryTextWhole(rows);
    }
    // The Spanish dialog is already gone here, and the next one is built with the English texts in
    // place. Being declared later, it is also destroyed before them.
    kintora::test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    const auto dialog = shown(kNearEdges);
    QTreeWidget* rows = dialog->rows();
    EXPECT_EQ(rows->topLevelItem(0)->text(kNoteColumn),
              QStringLiteral("near the limit of 20° of extension"));
    expectEveryTextWhole(rows);
}

TEST(ProposalNotes, ExplainTheOptionOnlyWhereItsWordsDoNotFit) {
    // The four texts are looked up, not spelled out, so rewording one does not break this test.
    const QString upright = kintora::names::explanation(Explanation::UprightTrunk);
    const QString back = kintora::names::explanation(Explanation::TrunkLeaningBack);
    const QString side = kintora::names::explanation(Explanation::WristFromSide);
    const QString front = kintora::names::explanation(Explanation::ArmFromFront);
    const struct {
        Proposal proposal;
        QString explanation;  // empty: none
    } cases[] = {
        {proposal(Question::Trunk, -2), upright},
        {proposal(Question::Trunk, -25), back},
        {proposal(Question::Trunk, 30), {}},
        {proposal(Question::Wrist, 30), side},
        {proposal(Question::Neck, 30), {}},
        {proposal(Question::UpperArm, 70), {}},
        {proposal(Question::LowerArm, 80), {}},
        {abducted(26), front},
        {abducted(70), front},
    };
    std::vector<Proposal> all;
    for (const auto& c : cases) all.push_back(c.proposal);
    const auto dialog = shown(all);
    QTreeWidget* rows = dialog->rows();
    // Fatal, because the loop below uses the row number as an index into the cases.
    ASSERT_EQ(rows->topLevelItemCount(), int(all.size()));
    for (int i = 0; i < rows->topLevelItemCount(); ++i) {
        const QString note = rows->topLevelItem(i)->text(kNoteColumn);
        // Each row is tested against all four texts, so a wrong or additional explanation fails as
        // well as an absent one. The trunk at -25 must contain the leaning-back text and none of
        // the other three.
        for (const QString& e : {upright, back, side, front})
            EXPECT_EQ(note.contains(e), e == cases[i].explanation) << i << note.toStdString();
    }
    expectEveryTextWhole(rows);
}

// Through the photo window's button: the dialog leaves the photo in sight.
struct ProposalBesideThePhoto : kintora::test::PhotoWindowFixture {};

TEST_F(ProposalBesideThePhoto, TheDialogDoesNotCoverThePhoto) {
    kintora::record::PhotoState m;
    m.photo = kintora::test::stickFigurePhoto().convertToFormat(QImage::Format_RGB32);
    m.posture = kintora::test::stickFigurePosture();
    kintora::test::showPhoto(*window, m);
    // On an available area of 1920 by 1040 the window becomes 960 by 780, leaving 960 to its right
    // and 260 below.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A window smaller than the screen: there is room beside or under its photo.
    window->setGeometry(screen.left(), screen.top(), screen.width() / 2, screen.height() * 3 / 4);
    QApplication::processEvents();
    kintora::PhotoCanvas* canvas = window->canvas();
    // Converted to global coordinates, the ones the dialog's frame geometry uses, so that the two
    // rectangles can be compared.
    const QRect photo(canvas->mapToGlobal(canvas->photoOnView().topLeft()),
                      canvas->photoOnView().size());
    // An empty rectangle intersects nothing, so without this the overlap check would pass with no
    // photo on view.
    ASSERT_FALSE(photo.isEmpty());

    QRect placed;
    // Set up before the click, because a modal dialog holds the click until it is closed. The
    // first function tells when a dialog is up, the second acts on it.
    kintora::test::ModalDriver driver({{[] { return QApplication::activeModalWidget(); },
                                        [&] {
                                            auto* dialog = qobject_cast<ProposalDialog*>(
                                                QApplication::activeModalWidget());
                                            ASSERT_NE(dialog, nullptr);
                                            // Read while the dialog is still open, and with the
                                            // window frame, since a title bar could cover the
                                            // photo too.
                                            placed = dialog->frameGeometry();
                                            dialog->reject();
                                        }}});
    kintora::test::click(window->findChild<QPushButton*>(QStringLiteral("Propose")));
    ASSERT_TRUE(driver.finished());
    EXPECT_FALSE(placed.intersects(photo))
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
    // Also rules out a dialog that avoids the photo by lying partly off the screen. A rectangle
    // never filled in fails here, as no rectangle contains a null one.
    EXPECT_TRUE(screen.contains(placed));
}

}  // namespace
