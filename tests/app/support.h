// Helpers for driving the real windows from tests.
#pragma once

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace kintora::testing {

// Processes events until `done` holds or `ms` milliseconds pass; returns `done()`.
inline bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QTest::qWait(10);
    return done();
}

// A working directory holding the shipped table files and, unless told otherwise,
// the about box's clip; it is the process's current directory while the object lives.
class DataDir {
public:
    enum Clip { WithClip, WithoutClip };
    explicit DataDir(Clip clip = WithClip) : previous_(QDir::currentPath()) {
        for (const char* name : {"area_a.dat", "area_b.dat", "area_c.dat", "vond_peq.avi"}) {
            if (clip == WithoutClip && QLatin1String(name) == QLatin1String("vond_peq.avi")) continue;
            QFile::copy(QStringLiteral(KINTORA_DATA_DIR "/") + QLatin1String(name), path(name));
        }
        QDir::setCurrent(dir_.path());
    }
    ~DataDir() { QDir::setCurrent(previous_); }

    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }
    void remove(const char* name) const { QFile::remove(path(name)); }
    // Replaces the file's first line, keeping the rest.
    void setFirstLine(const char* name, const QByteArray& line) const {
        QFile f(path(name));
        f.open(QIODevice::ReadOnly);
        QByteArray bytes = f.readAll();
        f.close();
        bytes = line + bytes.mid(bytes.indexOf('\r'));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// Answers message boxes as they come up modally: every box whose object name is
// `objectName` is recorded and dismissed by clicking its OK button.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QString objectName) : name_(std::move(objectName)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->objectName() != name_ || !box->isVisible()) return;
            texts_ << box->text();
            titles_ << box->windowTitle();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        timer_.start();
    }
    const QStringList& texts() const { return texts_; }
    const QStringList& titles() const { return titles_; }

private:
    QString name_;
    QTimer timer_;
    QStringList texts_, titles_;
};

// Runs `step` once, as soon as `ready` holds, from inside whatever modal loop is
// running then.
inline void whenReady(std::function<bool()> ready, std::function<void()> step) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, ready = std::move(ready), step = std::move(step)] {
        if (!ready()) return;
        timer->stop();
        timer->deleteLater();
        step();
    });
    timer->start();
}

}  // namespace kintora::testing
