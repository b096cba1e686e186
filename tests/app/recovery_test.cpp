// The recovery copy of the assessment in progress: a program killed mid-assessment
// gets every answer back at the next start; saving, discarding and a normal end
// leave no copy; a running instance's copy is left alone; a failing disk or a bad
// copy neither hangs nor stops the program; a burst of changes is one write.
#include "app/recovery.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "app/record_menu.h"
#include "app/startup.h"
#include "questions/question_windows.h"
#include "record/document.h"
#include "record/record_file.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/program.h"
#include "tests/support/sample_record.h"

using kintora::app::forms;
using kintora::app::readRecoveryCopy;
using kintora::app::RecordMenu;
using kintora::app::Recovery;
using kintora::app::RecoveryCopy;
using kintora::record::Record;
using kintora::record::Side;
using kintora::test::application;
using kintora::test::checklist;
using kintora::test::click;
using kintora::test::DataDir;
using kintora::test::MessageBoxAnswers;
using kintora::test::ModalDriver;
using kintora::test::press;
using kintora::test::ProgramTest;
using kintora::test::ProgramTestWithParam;
using kintora::test::waitFor;
using S = kintora::test::ModalDriver::Step;
using Then = kintora::test::ModalDriver::Then;

namespace {

class RecoveryTest : public ProgramTest {};

constexpr char kChildFlag[] = "KINTORA_TEST_RECOVERY_CHILD";
constexpr char kChildDataHome[] = "KINTORA_TEST_RECOVERY_DATA";

RecordMenu* recordMenu() { return forms().recordMenu; }
kintora::record::Document* document() { return forms().document; }
// The running program's recovery copy, a child of its "Evaluación" menu; null
// while no program runs.
Recovery* recovery() {
    return forms().recordMenu ? forms().recordMenu->findChild<Recovery*>() : nullptr;
}
// Short delays, so that a test waits for no write nor retry longer than it must;
// the program's own delays where a test is about them.
constexpr kintora::app::RecoveryDelays kQuick{100, 300};

// The test's own user data folder (XDG_DATA_HOME) while it lives: what one test
// leaves there is never offered in another.
class DataHome {
public:
    DataHome() : previous_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", dir_.path().toUtf8());
    }
    ~DataHome() { qputenv("XDG_DATA_HOME", previous_); }
    QString path() const { return dir_.path(); }
    // Everything in the recovery folder, named and sorted.
    static QStringList files() {
        return QDir(Recovery::folder())
            .entryList(
                QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                QDir::Name);
    }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

// Runs the program, its recovery copy written after `delays`: once the checklist
// has loaded its tables and offered what it offers, `act` runs in it, then the
// checklist is closed (unsaved changes are discarded).
void runProgram(const std::function<void()>& act = {},
                const kintora::app::RecoveryDelays& delays = kQuick) {
    MessageBoxAnswers discard("SaveChangesQuestion", "Descartar");
    bool acted = false;
    std::vector<S> steps;
    steps.push_back(
        S{checklist,
          [&act, &acted] {
              ASSERT_TRUE(waitFor([] { return recovery() && recovery()->hasOffered(); }, 30000));
              if (act) act();
              acted = true;
          },
          Then::StaysOpen});
    // Not before `act` is over: the checklist is the active window while it waits.
    steps.push_back(S{[&acted] { return acted ? checklist() : nullptr; },
                      [] { click(forms().FormPpal->BitBtn1); }, Then::StaysOpen});
    ModalDriver driver(std::move(steps), 100000);
    EXPECT_EQ(kintora::app::run(application(), delays), 0);
    EXPECT_TRUE(driver.finished());
    application().destroyWindows();
}

// Waits for this instance's copy to hold `expected`.
bool waitForCopyOf(const Record& expected, int ms = 15000) {
    return waitFor(
        [&expected] {
            try {
                return readRecoveryCopy(recovery()->copyPath()).record == expected;
            } catch (const kintora::record::RecordError&) {
                return false;
            }
        },
        ms);
}

// The record as a record file opened from `kOpenedPath` holds it, before the
// evaluator goes on: the sample assessment of the left side, a few boxes ticked
// differently.
Record openedRecord() {
    Record r = kintora::test::sampleRecord();
    r.identification.side = Side::Left;
    r.identification.observations =
        QStringLiteral("Ritmo de 12 cajas por minuto.\n\tSin pausas «largas».");
    kintora::AssessmentAnswers& a = r.answers;
    a.upperArmRotated = true;
    a.upperArmAbducted = false;
    a.lowerArmAcrossOrOut = true;
    a.neckTwisted = true;
    return r;
}
const QString kOpenedPath = QStringLiteral("/srv/evaluaciones/maría-núñez-izquierdo.rula");

QString currentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.') +
           QString::fromLatin1(info->name());
}

// In the child process (the test program run again by the test that wants it):
// the program mid-assessment, a record opened and then changed in a question
// window; once the copy holds the record it prints the record and waits to be
// killed. Returns false in the test's own process.
bool runAsChild() {
    if (!qEnvironmentVariableIsSet(kChildFlag)) return false;
    qputenv("XDG_DATA_HOME", qgetenv(kChildDataHome));
    DataDir data;
    std::vector<S> steps;
    steps.push_back(
        S{checklist,
          [] {
              ASSERT_TRUE(waitFor([] { return recovery() && recovery()->hasOffered(); }, 30000));
              document()->setRecord(openedRecord(), kOpenedPath, false);
              click(forms().FormPpal->SpeedButton3);  // the upper arm
          },
          Then::StaysOpen});
    steps.push_back(S{[] { return forms().FormA1; },
                      [] {
                          TFormA1* w = forms().FormA1;
                          click(w->findChild<QAbstractButton*>(QStringLiteral("a12")));
                          click(w->findChild<QAbstractButton*>(QStringLiteral("a16")));
                          click(w->exitButton());
                      }});
    steps.push_back(
        S{checklist,
          [] {
              const Record expected = document()->record();
              ASSERT_NE(expected, openedRecord());
              ASSERT_TRUE(document()->isModified());
              ASSERT_TRUE(waitForCopyOf(expected, 60000));
              std::printf("RECORD %s\nREADY\n",
                          kintora::record::toJson(expected, std::nullopt).toBase64().constData());
              std::fflush(stdout);
              // Killed here; on its own only if the test has gone.
              waitFor([] { return false; }, 150000);
              std::_Exit(3);
          },
          Then::StaysOpen});
    ModalDriver driver(std::move(steps), 300000);
    kintora::app::run(application(), kQuick);
    return true;
}

// Another instance of the program, in a child process with the test's data
// folder, mid-assessment until killed.
class ChildInstance {
public:
    explicit ChildInstance(const QString& dataHome) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildFlag), QStringLiteral("1"));
        environment.insert(QString::fromLatin1(kChildDataHome), dataHome);
        // The child's own temporary folders, which a killed child cannot remove.
        environment.insert(QStringLiteral("TMPDIR"), temp_.path());
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=") + currentTestName()});
    }
    ~ChildInstance() { kill(); }

    // Waits until the child's copy is on the disk; returns the record it holds.
    std::optional<Record> waitUntilCopied(int ms = 100000) {
        QElapsedTimer clock;
        clock.start();
        while (!output_.contains("READY\n")) {
            const int left = ms - static_cast<int>(clock.elapsed());
            if (left <= 0 || process_.state() == QProcess::NotRunning) return std::nullopt;
            process_.waitForReadyRead(std::min(left, 1000));
            output_ += process_.readAllStandardOutput();
        }
        const QRegularExpressionMatch line = QRegularExpression(QStringLiteral("^RECORD (\\S+)$"),
                                                                QRegularExpression::MultilineOption)
                                                 .match(QString::fromLatin1(output_));
        if (!line.hasMatch()) return std::nullopt;
        return kintora::record::fromJson(QByteArray::fromBase64(line.captured(1).toLatin1()));
    }

    // SIGKILL: no handler, no destructor, no clean-up runs.
    void kill() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(30000);
    }

private:
    QTemporaryDir temp_;
    QProcess process_;
    QByteArray output_;
};

// -- Killed mid-assessment -----------------------------------------------------

class KilledMidAssessment : public ProgramTestWithParam<const char*> {};

// The next start offers the copy, naming the worker, the side and when it was
// written; Recuperar gives back every answer and field and the record's file, as
// changes not yet saved; Descartar removes it; either way nothing is left, and
// nothing offered again. "Más tarde" keeps the copy on the disk: not offered again
// by the instance that asked, offered again by the next one.
TEST_P(KilledMidAssessment, TheNextStartOffersTheCopy) {
    if (runAsChild()) return;
    const bool recover = QLatin1String(GetParam()) == QLatin1String("Recuperar");
    const bool later = QLatin1String(GetParam()) == QLatin1String("MasTarde");
    DataHome home;
    std::optional<Record> expected;
    {
        ChildInstance child(home.path());
        expected = child.waitUntilCopied();
        ASSERT_TRUE(expected);
        child.kill();
    }
    const QStringList left = home.files();
    const QStringList copies = left.filter(QRegularExpression(QStringLiteral("\\.rula$")));
    ASSERT_EQ(copies.size(), 1) << left.join(' ').toStdString();
    const QRegularExpression question(QStringLiteral(
        "^Kintora se cerró sin guardar la evaluación \\(María Núñez, lado izquierdo\\) del "
        "\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d\\. ¿Recuperarla\\?$"));

    DataDir data;
    Record after;
    QString afterPath;
    bool afterModified = false;
    {
        MessageBoxAnswers offer("RecoveryQuestion", GetParam());
        runProgram([&] {
            after = document()->record();
            afterPath = document()->filePath();
            afterModified = document()->isModified();
            if (later) {
                // Kept, and not asked about again while this instance runs.
                EXPECT_TRUE(home.files().contains(copies.front()))
                    << home.files().join(' ').toStdString();
                recovery()->offerLeftCopies();
                // "&Nueva" by keyboard.
                press(Qt::Key_E, Qt::AltModifier);
                ASSERT_TRUE(waitFor(
                    [] {
                        return QApplication::activePopupWidget() == forms().FormPpal->Evaluacion1;
                    },
                    3000));
                QTest::keyClick(forms().FormPpal->Evaluacion1, Qt::Key_N);
                QTest::qWait(200);
                EXPECT_EQ(offer.texts().size(), 1);
            }
        });
        ASSERT_EQ(offer.texts().size(), 1);
        EXPECT_TRUE(question.match(offer.texts().front()).hasMatch())
            << offer.texts().front().toStdString();
        // The copy's time, as the question says it.
        if (later) {
            EXPECT_TRUE(offer.texts().front().contains(
                readRecoveryCopy(QDir(Recovery::folder()).filePath(copies.front()))
                    .writtenAt.toLocalTime()
                    .toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
        }
    }
    if (recover) {
        EXPECT_EQ(after, *expected);
        EXPECT_EQ(afterPath, kOpenedPath);
        EXPECT_TRUE(afterModified);
    } else {
        EXPECT_EQ(after.answers, kintora::AssessmentAnswers{});
        EXPECT_TRUE(afterPath.isEmpty());
    }
    if (later) {
        // Left as it was, its lock let go: the next instance offers it again.
        EXPECT_EQ(home.files(), copies) << home.files().join(' ').toStdString();
        Record recovered;
        {
            MessageBoxAnswers offer("RecoveryQuestion", "Recuperar");
            runProgram([&] { recovered = document()->record(); });
            ASSERT_EQ(offer.texts().size(), 1);
            EXPECT_TRUE(question.match(offer.texts().front()).hasMatch())
                << offer.texts().front().toStdString();
        }
        EXPECT_EQ(recovered, *expected);
    }
    EXPECT_EQ(home.files(), QStringList()) << home.files().join(' ').toStdString();

    MessageBoxAnswers again("RecoveryQuestion", "Descartar");
    runProgram();
    EXPECT_TRUE(again.texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Answers, KilledMidAssessment,
                         ::testing::Values("Recuperar", "Descartar", "MasTarde"),
                         [](const auto& info) { return std::string(info.param); });

// A second instance neither offers nor removes the copy of one still running;
// once that one is killed, a third offers it.
TEST_F(RecoveryTest, ARunningInstancesCopyIsLeftAloneUntilItDies) {
    if (runAsChild()) return;
    DataHome home;
    ChildInstance first(home.path());
    const std::optional<Record> expected = first.waitUntilCopied();
    ASSERT_TRUE(expected);
    const QStringList held = home.files();
    ASSERT_EQ(held.size(), 2) << held.join(' ').toStdString();  // the copy and its lock

    DataDir data;
    {
        MessageBoxAnswers offer("RecoveryQuestion", "Descartar");
        runProgram([] {
            // This instance's own copy sits beside the other's.
            document()->setRecord(openedRecord(), QString(), true);
            EXPECT_TRUE(waitForCopyOf(openedRecord()));
        });
        EXPECT_TRUE(offer.texts().isEmpty());
    }
    EXPECT_EQ(home.files(), held);

    first.kill();
    Record recovered;
    {
        MessageBoxAnswers offer("RecoveryQuestion", "Recuperar");
        runProgram([&] { recovered = document()->record(); });
        EXPECT_EQ(offer.texts().size(), 1);
    }
    EXPECT_EQ(recovered, *expected);
    EXPECT_EQ(home.files(), QStringList());
}

// Writes a copy as a dead instance `id` left it, written at `time`.
void leaveCopy(const QString& id, const Record& record, const QDateTime& time) {
    ASSERT_TRUE(QDir().mkpath(Recovery::folder()));
    QFile file(QDir(Recovery::folder()).filePath(id + QStringLiteral(".rula")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kintora::app::recoveryCopyBytes(RecoveryCopy{record, QString(), time}));
}

// Copies of two dead instances are offered newest first, each naming its time; a
// copy whose lock is held (here by this process) is neither offered nor removed.
TEST_F(RecoveryTest, SeveralCopiesAreOfferedNewestFirst) {
    DataHome home;
    DataDir data;
    Record older = openedRecord(), newer = openedRecord(), held = openedRecord();
    older.identification.worker = QStringLiteral("Ana");
    newer.identification.worker = QStringLiteral("Luis");
    held.identification.worker = QStringLiteral("Eva");
    const QDateTime olderTime(QDate(2026, 12, 14), QTime(9, 5));
    const QDateTime newerTime(QDate(2026, 12, 15), QTime(17, 40));
    leaveCopy(QStringLiteral("101-00000001"), newer, newerTime);
    leaveCopy(QStringLiteral("102-00000002"), older, olderTime);
    leaveCopy(QStringLiteral("103-00000003"), held, newerTime.addSecs(60));
    QLockFile running(QDir(Recovery::folder()).filePath(QStringLiteral("103-00000003.lock")));
    ASSERT_TRUE(running.tryLock(0));

    MessageBoxAnswers offer("RecoveryQuestion",
                            {QStringLiteral("Descartar"), QStringLiteral("Recuperar")});
    Record recovered;
    runProgram([&] { recovered = document()->record(); });
    ASSERT_EQ(offer.texts().size(), 2);
    EXPECT_TRUE(offer.texts()[0].contains(newerTime.toString(QStringLiteral("dd/MM/yyyy HH:mm"))))
        << offer.texts()[0].toStdString();
    EXPECT_TRUE(offer.texts()[1].contains(olderTime.toString(QStringLiteral("dd/MM/yyyy HH:mm"))))
        << offer.texts()[1].toStdString();
    EXPECT_EQ(recovered, older);
    EXPECT_EQ(home.files(), (QStringList{QStringLiteral("103-00000003.lock"),
                                         QStringLiteral("103-00000003.rula")}));
}

// -- No copy left ------------------------------------------------------------------

// A change is copied, readable by the user alone; saving removes the copy, so does
// "Nueva" after "Descartar", and so does a normal end; the next start offers nothing.
TEST_F(RecoveryTest, SavingDiscardingAndANormalEndLeaveNoCopy) {
    DataHome home;
    DataDir data;
    QTemporaryDir records;
    const QString saved = records.filePath(QStringLiteral("guardada.rula"));
    MessageBoxAnswers offer("RecoveryQuestion", "Recuperar");
    QString copy;
    runProgram([&] {
        copy = recovery()->copyPath();
        EXPECT_FALSE(QFileInfo::exists(Recovery::folder()));  // no file work before a change
        QCheckBox* abducted = forms().FormA1->findChild<QCheckBox*>(QStringLiteral("a16"));
        auto changeAndWaitForCopy = [&] {
            abducted->click();
            ASSERT_TRUE(waitForCopyOf(document()->record()));
        };
        changeAndWaitForCopy();
        struct stat folderStat {
        }, copyStat{};
        ASSERT_EQ(::stat(QFile::encodeName(Recovery::folder()).constData(), &folderStat), 0);
        ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &copyStat), 0);
        EXPECT_EQ(folderStat.st_mode & 0777, 0700u);
        EXPECT_EQ(copyStat.st_mode & 0777, 0600u);

        recordMenu()->setSaveChooser([&](QWidget*, const QString&) { return saved; });
        forms().FormPpal->Guardar1->trigger();
        ASSERT_TRUE(QFileInfo::exists(saved));
        EXPECT_TRUE(waitFor([&] { return !QFileInfo::exists(copy); })) << "after saving";

        changeAndWaitForCopy();
        forms().FormPpal->Nueva1->trigger();  // asks; the change is discarded
        EXPECT_FALSE(document()->isModified());
        EXPECT_TRUE(waitFor([&] { return !QFileInfo::exists(copy); })) << "after Nueva";

        changeAndWaitForCopy();
    });
    EXPECT_FALSE(QFileInfo::exists(copy)) << "after the end";
    EXPECT_EQ(home.files(), QStringList());
    runProgram();
    EXPECT_TRUE(offer.texts().isEmpty());
}

// -- Coalescing ------------------------------------------------------------------

// 100 quick changes are one write (two at most when the burst straddles a write,
// a third on a loaded machine); a record that does not change is not written
// again. Gives the time from a change to its copy on the disk, with the program's
// own delay.
TEST_F(RecoveryTest, ABurstOfChangesIsOneWrite) {
    DataHome home;
    DataDir data;
    runProgram(
        [] {
            const int delayMs = kintora::app::RecoveryDelays{}.writeMs;
            TFormA1* w = forms().FormA1;
            std::vector<QAbstractButton*> options;
            for (const char* name : {"a11", "a12", "a13", "a14"})
                options.push_back(w->findChild<QAbstractButton*>(QString::fromLatin1(name)));
            for (int i = 0; i < 100; ++i) {
                options[i % 4]->click();
                QCoreApplication::processEvents();
            }
            ASSERT_TRUE(waitForCopyOf(document()->record()));
            // Any write still due comes within the delay.
            waitFor([] { return false; }, 2 * delayMs);
            const int writes = recovery()->writeCount();
            EXPECT_GE(writes, 1);
            EXPECT_LE(writes, 3);

            // A signal with nothing new in it writes nothing.
            document()->changed();
            waitFor([] { return false; }, 2 * delayMs);
            EXPECT_EQ(recovery()->writeCount(), writes);

            QElapsedTimer clock;
            clock.start();
            options[0]->click();
            ASSERT_TRUE(waitForCopyOf(document()->record()));
            const qint64 ms = clock.elapsed();
            std::printf("from a change to its copy on the disk: %lld ms\n",
                        static_cast<long long>(ms));
            ::testing::Test::RecordProperty("changeToCopyMs", static_cast<int>(ms));
            EXPECT_GE(ms, delayMs * 9 / 10);  // the timer may fire a little early
        },
        kintora::app::RecoveryDelays{});
}

// -- Faults ----------------------------------------------------------------------

// Restores what a fault changed in the test process.
struct Fault {
    const char* name;
    std::function<void()> make;
    std::function<void()> clear;
};
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

struct rlimit previousLimit;
void (*previousHandler)(int) = SIG_DFL;

const Fault kFaults[] = {
    // As root no permission stops a write: a file where the folder should be does.
    {"FolderCannotBeMade",
     [] {
         QDir().mkpath(QFileInfo(Recovery::folder()).absolutePath());
         QFile blocker(Recovery::folder());
         ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
     },
     [] { ASSERT_TRUE(QFile::remove(Recovery::folder())); }},
    // A full disk: files of this process may not grow past 200 bytes; writing more
    // fails (EFBIG) instead of raising SIGXFSZ.
    {"DiskFull",
     [] {
         previousHandler = std::signal(SIGXFSZ, SIG_IGN);
         ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
         struct rlimit small = previousLimit;
         small.rlim_cur = 200;
         ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
     },
     [] {
         ::setrlimit(RLIMIT_FSIZE, &previousLimit);
         std::signal(SIGXFSZ, previousHandler);
     }},
};

class FailingDisk : public ProgramTestWithParam<Fault> {};

// The program goes on with no error box; the "Evaluación" menu shows one disabled
// line until a write succeeds again; the record file is not touched.
TEST_P(FailingDisk, ShowsOneMenuLineAndLeavesTheRecordAlone) {
    DataHome home;
    DataDir data;
    QTemporaryDir records;
    const QString saved = records.filePath(QStringLiteral("guardada.rula"));
    MessageBoxAnswers errors(QStringLiteral("ErrorReport"));
    bool cleared = false;
    runProgram([&] {
        recordMenu()->setSaveChooser([&](QWidget*, const QString&) { return saved; });
        document()->setRecord(openedRecord(), QString(), true);
        forms().FormPpal->Guardar1->trigger();
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray savedBytes = file.readAll();
        file.close();

        QAction* line = recovery()->unavailableAction();
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->isVisible());
        EXPECT_TRUE(forms().FormPpal->Evaluacion1->actions().contains(line));

        GetParam().make();
        QCheckBox* box = forms().FormA1->findChild<QCheckBox*>(QStringLiteral("a15"));
        for (int i = 0; i < 3; ++i) {
            box->click();
            const int before = recovery()->writeCount();
            ASSERT_TRUE(waitFor([&] { return recovery()->writeCount() > before; }, 15000)) << i;
            EXPECT_FALSE(recovery()->isAvailable()) << i;
        }
        EXPECT_TRUE(line->isVisible());
        EXPECT_FALSE(line->isEnabled());
        EXPECT_EQ(line->text(), QStringLiteral("Copia de recuperación no disponible"));
        EXPECT_TRUE(document()->isModified());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), savedBytes);
        file.close();

        GetParam().clear();
        cleared = true;
        // Written again without a further change.
        EXPECT_TRUE(waitFor([] { return recovery()->isAvailable(); }, kQuick.retryMs + 15000));
        EXPECT_FALSE(line->isVisible());
        EXPECT_TRUE(waitForCopyOf(document()->record()));
    });
    if (!cleared) GetParam().clear();
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join('\n').toStdString();
    EXPECT_EQ(home.files(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingDisk, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy left that cannot be read: the record's usual error report, then it is
// moved aside as ".dañado", never offered and never reported again. Nothing hangs.
struct BadCopy {
    const char* name;
    std::function<void(const QString& path)> make;
};
void PrintTo(const BadCopy& c, std::ostream* os) { *os << c.name; }

const BadCopy kBadCopies[] = {
    {"TruncatedHalfway",
     [](const QString& path) {
         const QByteArray whole = kintora::app::recoveryCopyBytes(
             RecoveryCopy{openedRecord(), kOpenedPath, QDateTime::currentDateTimeUtc()});
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(whole.left(whole.size() / 2));
     }},
    {"NamedPipe",
     [](const QString& path) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
     }},
};

class UnreadableCopy : public ProgramTestWithParam<BadCopy> {};

TEST_P(UnreadableCopy, IsReportedAndMovedAside) {
    DataHome home;
    DataDir data;
    ASSERT_TRUE(QDir().mkpath(Recovery::folder()));
    const QString path = QDir(Recovery::folder()).filePath(QStringLiteral("4242-0badc0de.rula"));
    GetParam().make(path);
    const bool fifo = QFileInfo(path).isFile() == false;

    {
        MessageBoxAnswers errors(QStringLiteral("ErrorReport"));
        MessageBoxAnswers offer("RecoveryQuestion", "Recuperar");
        runProgram();
        ASSERT_EQ(errors.texts().size(), 1);
        EXPECT_TRUE(errors.texts().front().contains(QDir::toNativeSeparators(path)))
            << errors.texts().front().toStdString();
        EXPECT_TRUE(offer.texts().isEmpty());
    }
    EXPECT_EQ(home.files(), QStringList{QStringLiteral("4242-0badc0de.rula.dañado")});
    if (fifo) {
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(path + QStringLiteral(".dañado")).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
    }

    MessageBoxAnswers errors(QStringLiteral("ErrorReport"));
    MessageBoxAnswers offer("RecoveryQuestion", "Recuperar");
    runProgram();
    EXPECT_TRUE(errors.texts().isEmpty());
    EXPECT_TRUE(offer.texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Copies, UnreadableCopy, ::testing::ValuesIn(kBadCopies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
