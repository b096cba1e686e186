#include "measurement/proposal_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/posture_lists.h"
#include "record/question_table.h"
#include "widgets/error_report.h"
#include "widgets/posture_names.h"

namespace kintora {

using posture::Question;

namespace {

enum Column { QuestionColumn, AngleColumn, ProposedColumn, CurrentColumn, NoteColumn, Columns };

using names::degrees;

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
    for (const posture::Proposal& p : proposals_) {
        auto* row = new QTreeWidgetItem(rows_);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(QuestionColumn, Qt::Unchecked);
        row->setText(QuestionColumn, questionName(p.question));
        row->setText(AngleColumn, names::angleInWords(p.member, p.angle));
        row->setText(ProposedColumn, text(p.question, p.option));
        const int now = answerOf(p.question, current);
        row->setText(CurrentColumn, now == p.option ? tr("La misma") : text(p.question, now));
        if (p.nearEdge)
            row->setText(NoteColumn, tr("cerca del límite de %1").arg(degrees(*p.nearEdge)));
    }
    rows_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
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
    for (int i = 0; i < rows_->topLevelItemCount(); ++i)
        if (rows_->topLevelItem(i)->checkState(QuestionColumn) == Qt::Checked)
            out.push_back(proposals_[std::size_t(i)]);
    return out;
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
