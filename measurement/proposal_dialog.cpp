#include "measurement/proposal_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/posture_lists.h"
#include "record/question_table.h"
#include "widgets/error_report.h"
#include "widgets/posture_names.h"

namespace kintora {

using posture::Question;

namespace {

// Columns comes last so that its value is the number of columns; a new column goes before it and
// needs a header label at the same position.
enum Column { QuestionColumn, AngleColumn, ProposedColumn, CurrentColumn, NoteColumn, Columns };

// The columns whose texts wrap to their width (the answers' words and the notes),
// never cut short; the others are as wide as their texts.
bool wraps(int column) {
    return column == ProposedColumn || column == CurrentColumn || column == NoteColumn;
}

// Rows as tall as their wrapped texts: a tree view asks its delegate for a row's
// height without the column's width, which this one supplies.
class WrappingDelegate : public QStyledItemDelegate {
public:
    explicit WrappingDelegate(QTreeView* view) : QStyledItemDelegate(view), view_(view) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!wraps(index.column())) return QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem o(option);
        // A valid rectangle: the style wraps the words only within one.
        o.rect = QRect(0, 0, view_->header()->sectionSize(index.column()), 100000);
        return QStyledItemDelegate::sizeHint(o, index);
    }

private:
    QTreeView* view_;
};

}  // namespace

QString ProposalDialog::questionName(Question question) { return names::question(question); }

int ProposalDialog::answerOf(Question question, const AssessmentAnswers& a) {
    return a.*posture::questionRow(question).answer;
}

ProposalDialog::ProposalDialog(const std::vector<posture::Proposal>& proposals,
                               const AssessmentAnswers& current, const OptionText& optionText,
                               QWidget* parent)
    : QDialog(parent), proposals_(proposals) {
    setObjectName(QStringLiteral("ProposalDialog"));
    setWindowTitle(tr("Proponer respuestas"));
    auto* layout = layout_ = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("Marque las respuestas que acepta. Ninguna respuesta cambia sin que usted la acepte."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    rows_ = new QTreeWidget(this);
    rows_->setObjectName(QStringLiteral("Proposals"));
    rows_->setAccessibleName(tr("Respuestas propuestas"));
    rows_->setRootIsDecorated(false);
    rows_->setColumnCount(Columns);
    rows_->setHeaderLabels({tr("Pregunta"), tr("Medido"), tr("Respuesta propuesta"),
                            tr("Respuesta actual"), tr("Nota")});
    auto text = [&](Question q, int option) {
        if (option < 1) return tr("Sin responder");
        const QString t = optionText ? optionText(q, option) : record::optionText(q, option);
        return t.isEmpty() ? tr("Opción %1").arg(option) : t;
    };
    // The row's note: the band edge the angle lies near, and why the option
    // applies or what the photo cannot tell, a line each.
    auto note = [](const posture::Proposal& p) {
        QStringList lines;
        if (const QString edge = names::nearEdgeInWords(p); !edge.isEmpty())
            lines << tr("cerca del límite de %1").arg(edge);
        if (const auto why = posture::explanation(p)) lines << names::explanation(*why);
        return lines.join(u'\n');
    };
    for (const posture::Proposal& p : proposals_) {
        auto* row = new QTreeWidgetItem(rows_);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(QuestionColumn, Qt::Unchecked);
        row->setText(QuestionColumn, questionName(p.question));
        row->setText(AngleColumn, names::angleInWords(p.member, p.angle));
        row->setText(ProposedColumn, text(p.question, p.option));
        const int now = answerOf(p.question, current);
        row->setText(CurrentColumn, now == p.option ? tr("La misma") : text(p.question, now));
        row->setText(NoteColumn, note(p));
    }
    rows_->setWordWrap(true);
    rows_->setTextElideMode(Qt::ElideNone);
    rows_->setItemDelegate(new WrappingDelegate(rows_));
    rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = rows_->header();
    header->setStretchLastSection(false);
    for (int c = 0; c < Columns; ++c)
        header->setSectionResizeMode(
            c, wraps(c) ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    // The rows' heights follow their columns' widths.
    connect(header, &QHeaderView::sectionResized, rows_, [this] { rows_->doItemsLayout(); });
    if (rows_->topLevelItemCount() > 0) rows_->setCurrentItem(rows_->topLevelItem(0));
    layout->addWidget(rows_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* all = buttons->addButton(tr("&Marcar todas"), QDialogButtonBox::ActionRole);
    all->setObjectName(QStringLiteral("TickAll"));
    QPushButton* ok = buttons->addButton(tr("&Aceptar las marcadas"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Accept"));
    QPushButton* cancel = buttons->addButton(tr("Cancelar"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Cancel"));
    for (QPushButton* b : {all, ok, cancel}) b->setAccessibleName(b->text().remove(u'&'));
    connect(all, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < rows_->topLevelItemCount(); ++i)
            rows_->topLevelItem(i)->setCheckState(QuestionColumn, Qt::Checked);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 300);
}

std::vector<posture::Proposal> ProposalDialog::accepted() const {
    std::vector<posture::Proposal> out;
    // Row i stands for proposals_[i]. Sorting the tree or adding rows of another kind would break
    // this match and return the wrong proposals.
    for (int i = 0; i < rows_->topLevelItemCount(); ++i)
        if (rows_->topLevelItem(i)->checkState(QuestionColumn) == Qt::Checked)
            out.push_back(proposals_[std::size_t(i)]);
    return out;
}

void ProposalDialog::placeBeside(const QWidget& window, const QRect& photo) {
    const QScreen* screen = window.screen();
    if (!screen || photo.isEmpty()) return;  // where the dialog goes by itself
    const QRect room = screen->availableGeometry();
    resize(size().expandedTo(minimumSizeHint()));
    // The dialog's frame, taken to be as thick as the window's.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QSize whole = size() + frame;
    // The rows wrap their words, so the dialog may be narrower beside the photo.
    const int narrowest =
        std::min(whole.width(), std::max(minimumSizeHint().width(), 420) + frame.width());
    const QRect outer = window.frameGeometry();
    constexpr int kGap = 8;
    const int top = std::max(room.top(), std::min(photo.top(), room.bottom() + 1 - whole.height()));
    const auto placed = [&](int left, int width) {
        resize(width - frame.width(), height());
        move(left, top);
    };

    // Beside the window, then beside the photo, right before left.
    struct Side {
        int edge;    // the room's edge toward the photo
        bool right;  // the room lies to the right of `edge`
    };
    const Side sides[] = {{outer.right() + 1 + kGap, true},
                          {outer.left() - kGap, false},
                          {photo.right() + 1 + kGap, true},
                          {photo.left() - kGap, false}};
    for (const Side& s : sides) {
        const int width = s.right ? room.right() + 1 - s.edge : s.edge - room.left();
        if (width < narrowest) continue;
        const int w = std::min(whole.width(), width);
        placed(s.right ? s.edge : s.edge - w, w);
        return;
    }

    // Else under or over the photo, or wherever covers least of it, kept on the
    // screen.
    const QPoint candidates[] = {
        {photo.left(), photo.bottom() + 1 + kGap},
        {photo.left(), photo.top() - kGap - whole.height()},
        {outer.right() + 1 + kGap, top},
        {outer.left() - kGap - whole.width(), top},
    };
    std::optional<QRect> best;
    qint64 bestCover = 0;
    for (const QPoint& c : candidates) {
        QRect r(c, whole);
        r.moveLeft(std::max(room.left(), std::min(r.left(), room.right() + 1 - r.width())));
        r.moveTop(std::max(room.top(), std::min(r.top(), room.bottom() + 1 - r.height())));
        const QRect covered = r & photo;
        const qint64 cover = qint64(covered.width()) * covered.height();
        if (!best || cover < bestCover) best = r, bestCover = cover;
    }
    move(best->topLeft());
}

void ProposalDialog::addNote(const QString& note) {
    auto* label = new QLabel(note, this);
    label->setObjectName(QStringLiteral("WhyNotProposed"));
    label->setWordWrap(true);
    layout_->insertWidget(1, label);
}

void ProposalDialog::addRowNote(int row, const QString& note) {
    QTreeWidgetItem* item = rows_->topLevelItem(row);
    if (!item || note.isEmpty()) return;
    const QString before = item->text(NoteColumn);
    item->setText(NoteColumn, before.isEmpty() ? note : before + QStringLiteral("; ") + note);
}

}  // namespace kintora
