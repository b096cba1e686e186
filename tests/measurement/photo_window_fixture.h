// What the photo window's tests start from: a temporary folder holding the stick
// figure's photo (photoPath), and a photo window for the right side, 1000 x 700,
// shown and exposed. A fixture deriving from this one calls its SetUp() first
// and returns if it failed.
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "measurement/photo_window.h"
#include "record/document.h"
#include "tests/measurement/photo_fixture.h"

namespace kintora::test {

// Puts `state` in the window's document as what the window starts from, with
// nothing to undo.
inline void showPhoto(PhotoWindow& window, const record::PhotoState& state) {
    window.document()->setPhotoState(state);
    window.document()->undoStack()->clear();
}

struct PhotoWindowFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        photoPath = dir.filePath(QStringLiteral("worker.png"));
        ASSERT_TRUE(stickFigurePhoto().save(photoPath));
        window = std::make_unique<PhotoWindow>();
        window->setSide(PhotoWindow::Side::Right);
        window->resize(1000, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override { window.reset(); }

    // The window's child of that object name; a failure when there is none.
    template <class T>
    T* child(const char* name) const {
        auto* c = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString prompt() const { return child<QLabel>("Prompt")->text(); }

    QTemporaryDir dir;
    QString photoPath;
    std::unique_ptr<PhotoWindow> window;
};

}  // namespace kintora::test
