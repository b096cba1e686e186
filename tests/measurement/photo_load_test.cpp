// Photos chosen, dropped or pasted as files are read in the background: the
// window says so meanwhile and keeps taking keys, a later photo supersedes an
// earlier one, errors are reported once read, and closing or destroying the
// window while a photo is read neither hangs nor takes the photo.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "measurement/photo_canvas.h"
#include "measurement/photo_loader.h"
#include "measurement/photo_window.h"
#include "measurement/point_proposal.h"
#include "tests/measurement/photo_fixture.h"
#include "tests/measurement/photo_window_fixture.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"

using kintora::PhotoRead;
using kintora::PhotoWindow;
using kintora::record::PhotoState;
using kintora::test::press;
using kintora::test::waitFor;

namespace {

// The longest a wait may take, in milliseconds. It exceeds the 20 seconds for which a Gate holds a
// read, so a read that is never released still gets past its gate within one wait.
constexpr int kReadDeadlineMs = 30000;

// Holds a read on the worker until the test opens it (or a deadline passes, so
// that nothing waits for ever).
struct Gate {
    // Guards `open` alone. The two atomics are polled by the test's thread without the lock.
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<bool> entered = false;
    std::atomic<int> passed = 0;

    // Runs on the worker. `entered` is set before waiting, so a test that sees it knows the read
    // has begun and is not merely queued. `passed` goes up before the file itself is read, so
    // seeing it does not mean the outcome has arrived; tests wait a little longer after it.
    void pass() {
        entered = true;
        std::unique_lock lock(mutex);
        // The condition is checked before sleeping, so a release() that comes first is not missed.
        // A gate once opened stays open, and later reads go straight through.
        opened.wait_for(lock, std::chrono::seconds(20), [this] { return open; });
        ++passed;
    }
    void release() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

bool writeJpeg(const QImage& image, const QString& path) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && image.save(&f, "JPEG", 90);
}

struct PhotoLoadTest : kintora::test::PhotoWindowFixture {
    void SetUp() override {
        PhotoWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        figurePath = dir.filePath(QStringLiteral("figure.jpg"));
        ASSERT_TRUE(writeJpeg(kintora::test::stickFigurePhoto(), figurePath));
        smallPath = dir.filePath(QStringLiteral("small.jpg"));
        QImage small(320, 240, QImage::Format_RGB32);
        small.fill(Qt::darkGreen);
        ASSERT_TRUE(writeJpeg(small, smallPath));
        changes = std::make_shared<std::vector<PhotoState>>();
        QObject::connect(window->document(), &kintora::record::Document::photoChanged,
                         [c = changes, w = window.get()] { c->push_back(w->measurement()); });
    }
    // Reads the file at `gated` only once the gate opens; any other at once.
    void holdReading(const QString& gated) {
        window->photoLoader()->setReadFunction([g = gate, gated](const QString& path) {
            if (path == gated) g->pass();
            return kintora::readPhotoFile(path);
        });
    }
    void drop(const QString& path) {
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(path)});
        const QPoint middle = window->rect().center();
        QDragEnterEvent enter(middle, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(middle), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &dropped);
    }
    void paste(const QString& path) {
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(path)});
        QApplication::clipboard()->setMimeData(data);
        window->canvas()->setFocus();
        press(Qt::Key_V, Qt::ControlModifier);
    }
    bool settled() const { return !window->loadingPhoto() && window->measurement().hasPhoto(); }
    void expectBusy() {
        EXPECT_TRUE(window->loadingPhoto());
        EXPECT_EQ(prompt(), QStringLiteral("Abriendo la foto..."));
        EXPECT_EQ(window->canvas()->cursor().shape(), Qt::BusyCursor);
    }

    QString figurePath, smallPath;
    std::shared_ptr<std::vector<PhotoState>> changes;
    // Shared with the read function, so a read still held when a test ends early keeps a valid
    // gate.
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
};

}  // namespace

TEST_F(PhotoLoadTest, ADroppedOrPastedJpegIsReadWhileTheWindowSaysSoThenShown) {
    for (bool pasted : {false, true}) {
        SCOPED_TRACE(pasted ? "pasted" : "dropped");
        const QString path = pasted ? smallPath : figurePath;
        const QSize size = pasted ? QSize(320, 240) : QSize(800, 600);
        const std::size_t before = changes->size();
        if (pasted)
            paste(path);
        else
            drop(path);
        // Nothing is read yet on this thread: the window only says it is reading.
        expectBusy();
        EXPECT_EQ(changes->size(), before);
        ASSERT_TRUE(waitFor(
            [this, size] { return settled() && window->measurement().photo.size() == size; },
            kReadDeadlineMs));
        EXPECT_EQ(prompt(), QStringLiteral("Haga clic en el hombro"));
        EXPECT_EQ(window->canvas()->cursor().shape(), Qt::ArrowCursor);
        ASSERT_EQ(changes->size(), before + 1);
        EXPECT_EQ(changes->back(), window->measurement());
    }
    // Each photo was taken as one step: Undo brings the dropped one back.
    window->canvas()->setFocus();
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->measurement().photo.size(), QSize(800, 600));
}

TEST_F(PhotoLoadTest, KeysGoOnBeingTakenWhileAPhotoIsRead) {
    holdReading(figurePath);
    QLineEdit elsewhere;
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    drop(figurePath);
    // Typing before the worker is inside the read would prove nothing about keys during a read.
    ASSERT_TRUE(waitFor([this] { return gate->entered.load(); }, kReadDeadlineMs));
    QTest::keyClicks(&elsewhere, QStringLiteral("abc"));
    EXPECT_EQ(elsewhere.text(), QStringLiteral("abc"));
    // Had the read run on this thread, drop() would have returned only after the gate's deadline,
    // with the loading already over.
    EXPECT_TRUE(window->loadingPhoto());
    EXPECT_FALSE(window->measurement().hasPhoto());
    gate->release();
    ASSERT_TRUE(waitFor([this] { return settled(); }, kReadDeadlineMs));
    EXPECT_EQ(window->measurement().photo.size(), QSize(800, 600));
}

TEST_F(PhotoLoadTest, ALaterPhotoSupersedesOneBeingRead) {
    // Two in a row, both read at once: the second is the one shown.
    drop(figurePath);
    drop(smallPath);
    expectBusy();
    ASSERT_TRUE(waitFor([this] { return settled(); }, kReadDeadlineMs));
    EXPECT_EQ(window->measurement().photo.size(), QSize(320, 240));
    // A read already done whose outcome has not been taken yet is dropped too.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    drop(figurePath);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    paste(smallPath);
    ASSERT_TRUE(waitFor([this] { return settled(); }, kReadDeadlineMs));
    EXPECT_EQ(changes->size(), 2u);
    // The first one held on the worker while the second is asked for.
    holdReading(figurePath);
    drop(figurePath);
    ASSERT_TRUE(waitFor([this] { return gate->entered.load(); }, kReadDeadlineMs));
    drop(smallPath);
    gate->release();
    ASSERT_TRUE(waitFor([this] { return settled() && gate->passed.load() == 1; }, kReadDeadlineMs));
    QTest::qWait(50);
    EXPECT_EQ(window->measurement().photo.size(), QSize(320, 240));
    // The superseded photos were never taken: one step for each photo shown.
    EXPECT_EQ(changes->size(), 3u);
    for (const PhotoState& m : *changes) EXPECT_EQ(m.photo.size(), QSize(320, 240));
}

TEST_F(PhotoLoadTest, APhotoOpenedAtOnceOrSetSupersedesOneBeingRead) {
    holdReading(figurePath);
    drop(figurePath);
    ASSERT_TRUE(waitFor([this] { return gate->entered.load(); }, kReadDeadlineMs));
    ASSERT_TRUE(window->openPhoto(smallPath));
    EXPECT_FALSE(window->loadingPhoto());
    EXPECT_EQ(prompt(), QStringLiteral("Haga clic en el hombro"));
    drop(figurePath);
    PhotoState record;
    record.photo = QImage(200, 100, QImage::Format_RGB32);
    record.photo.fill(Qt::gray);
    kintora::test::showPhoto(*window, record);
    EXPECT_FALSE(window->loadingPhoto());
    gate->release();
    // The second was never read: it was still waiting for the first.
    ASSERT_TRUE(waitFor([this] { return gate->passed.load() == 1; }, kReadDeadlineMs));
    QTest::qWait(50);
    EXPECT_EQ(window->measurement().photo.size(), QSize(200, 100));
    // The photo opened and the one set; the one dropped never came.
    EXPECT_EQ(changes->size(), 2u);
}

TEST_F(PhotoLoadTest, ANewPhotoStopsASearchForTheJoints) {
    PhotoState m;
    m.photo = kintora::test::stickFigurePhoto().convertToFormat(QImage::Format_RGB32);
    kintora::test::showPhoto(*window, m);
    auto searching = std::make_shared<std::atomic<bool>>(false);
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    window->pointProposal()->setProposeFunction(
        [searching, cancelled](const kintora::pose::Request& r) {
            *searching = true;
            for (int i = 0; i < 4000 && !r.cancel->load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            *cancelled = r.cancel->load();
            kintora::pose::Result result;
            result.error = kintora::pose::Error::Cancelled;
            return result;
        });
    kintora::test::click(window->findChild<QPushButton*>(QStringLiteral("ProposePoints")));
    ASSERT_TRUE(window->pointProposal()->busy());
    ASSERT_TRUE(waitFor([searching] { return searching->load(); }, kReadDeadlineMs));
    drop(smallPath);
    EXPECT_FALSE(window->pointProposal()->busy());
    expectBusy();
    ASSERT_TRUE(waitFor(
        [this] { return settled() && window->measurement().photo.size() == QSize(320, 240); },
        kReadDeadlineMs));
    EXPECT_TRUE(waitFor([cancelled] { return cancelled->load(); }, kReadDeadlineMs));
}

TEST_F(PhotoLoadTest, AFileThatCannotBeReadIsReportedOnceRead) {
    const QString notes = dir.filePath(QStringLiteral("notes.jpg"));
    QFile f(notes);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a photo at all\n");
    f.close();
    window->photoLoader()->setReadFunction([](const QString& path) -> PhotoRead {
        if (path.endsWith(QStringLiteral("small.jpg"))) throw std::runtime_error("disk gone");
        return kintora::readPhotoFile(path);
    });
    ASSERT_TRUE(window->openPhoto(figurePath));
    const PhotoState before = window->measurement();
    changes->clear();
    // A file that is no photo, and a read that throws on the worker.
    const std::pair<QString, QString> cases[] = {
        {notes, QStringLiteral("no es una imagen JPEG ni PNG")},
        {smallPath, QStringLiteral("disk gone")},
    };
    for (const auto& [path, says] : cases) {
        SCOPED_TRACE(says.toStdString());
        kintora::test::MessageBoxAnswers boxes(QStringLiteral("ErrorReport"));
        drop(path);
        expectBusy();
        EXPECT_TRUE(boxes.texts().isEmpty());
        ASSERT_TRUE(waitFor([&] { return !boxes.texts().isEmpty(); }, kReadDeadlineMs));
        EXPECT_TRUE(boxes.texts().first().contains(says)) << boxes.texts().first().toStdString();
        EXPECT_TRUE(boxes.texts().first().contains(QDir::toNativeSeparators(path)));
        ASSERT_TRUE(
            waitFor([] { return QApplication::activeModalWidget() == nullptr; }, kReadDeadlineMs));
        EXPECT_FALSE(window->loadingPhoto());
        EXPECT_EQ(prompt(), QStringLiteral("Haga clic en el hombro"));
        EXPECT_TRUE(window->measurement() == before);
        EXPECT_TRUE(changes->empty());
    }
}

TEST_F(PhotoLoadTest, ClosingOrDestroyingTheWindowWhileAPhotoIsReadNeitherHangsNorTakesIt) {
    holdReading(figurePath);
    drop(figurePath);
    ASSERT_TRUE(waitFor([this] { return gate->entered.load(); }, kReadDeadlineMs));
    window->close();
    // Closing gives up the photo at once, though the worker is still held inside the read.
    EXPECT_FALSE(window->loadingPhoto());
    gate->release();
    ASSERT_TRUE(waitFor([this] { return gate->passed.load() == 1; }, kReadDeadlineMs));
    QTest::qWait(50);
    EXPECT_FALSE(window->measurement().hasPhoto());
    EXPECT_TRUE(changes->empty());

    // Destroyed while the worker is inside the read: it waits for the read to end.
    auto again = std::make_shared<Gate>();
    // A new gate is needed because the first stays open. This one holds a read of any path.
    window->photoLoader()->setReadFunction([again](const QString& path) {
        again->pass();
        return kintora::readPhotoFile(path);
    });
    window->show();
    drop(figurePath);
    ASSERT_TRUE(waitFor([again] { return again->entered.load(); }, kReadDeadlineMs));
    // The release has to come from another thread, since reset() below blocks this one until the
    // read ends. The 200 ms let the destruction begin while the read is still held.
    std::thread opener([again] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        again->release();
    });
    window.reset();
    opener.join();
    // Checked without waiting: the destructor returned only after the read had ended, so the count
    // is already up.
    EXPECT_EQ(again->passed.load(), 1);
    // Nothing it posted is delivered to what is gone.
    QTest::qWait(50);
    EXPECT_TRUE(changes->empty());
}
