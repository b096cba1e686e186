// The checklist's texts are measured once each, and come out exactly as QLabel lays
// out and draws them.
#include <gtest/gtest.h>

#include <QLabel>

#include "app/checklist.h"

namespace {

TEST(ChecklistLabels, AreSizedAndDrawnExactlyAsQLabelSizesAndDrawsThem) {
    TFormPpal checklist;
    int texts = 0;
    for (QLabel* label : checklist.clientArea()->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;  // tick marks
        ++texts;
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->size(), label->sizeHint());

        // The same text in the same font and colours, sized by QLabel itself.
        QWidget host;
        QLabel reference(&host);
        reference.setTextFormat(Qt::PlainText);
        reference.setText(label->text());
        reference.setFont(label->font());
        reference.setPalette(label->palette());
        reference.adjustSize();
        ASSERT_EQ(reference.size(), label->size());
        EXPECT_EQ(reference.grab().toImage(), label->grab().toImage());
    }
    EXPECT_EQ(texts, 14);
}

}  // namespace
