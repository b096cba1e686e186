// The action level and the saved report: the results window over answers given
// in the real question windows, the report read back from the PDF with poppler's
// pdftotext, as anyone opening the file would read it.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "app/record_menu.h"
#include "questions/question_windows.h"
#include "results/results_window.h"
#include "tests/results/pdf_reading.h"
#include "tests/results/print_to_pdf.h"
#include "tests/results/results_fixture.h"
#include "tests/support/data_dir.h"
#include "tests/support/program.h"

namespace {

using kintora::test::click;
using kintora::test::Figures;
using kintora::test::holds;
using kintora::test::initialTexts;
using kintora::test::MessageBoxAnswers;
using kintora::test::ModalDriver;
using kintora::test::pdfText;
using kintora::test::poppler;
using kintora::test::press;
using kintora::test::printTo;
using kintora::test::Proposed;
using kintora::test::ResultsWindow;
using kintora::test::tabTo;
using kintora::test::withoutWhen;

QString u(const char16_t* s) { return QString::fromUtf16(s); }

// The phrases of the score section for a set of figures.
QStringList figurePhrases(const Figures& f) {
    auto p = [](const char16_t* label, int value) {
        return u(label) + u' ' + QString::number(value);
    };
    return {p(u"Brazo", f.upperArm),
            p(u"Antebrazo", f.lowerArm),
            p(u"Muñeca", f.wrist),
            p(u"Lateralización de la muñeca", f.twist),
            p(u"Puntuación postura A", f.postureA),
            p(u"Músculo", f.muscle),
            p(u"Fuerza", f.force),
            p(u"Puntuación C", f.c),
            p(u"Cuello", f.neck),
            p(u"Tronco", f.trunk),
            p(u"Piernas", f.legs),
            p(u"Puntuación postura B", f.postureB),
            p(u"Puntuación D", f.d),
            p(u"Total", f.grand)};
}

const char16_t* const kLevelTexts[] = {
    u"Nivel de actuación 1: postura aceptable si no se mantiene ni se repite durante mucho tiempo.",
    u"Nivel de actuación 2: conviene investigar más; pueden hacer falta cambios.",
    u"Nivel de actuación 3: hay que investigar y hacer cambios pronto.",
    u"Nivel de actuación 4: hay que investigar y hacer cambios de inmediato.",
};

// Every question's title, as the report heads it.
const char16_t* const kTitles[] = {
    u"A.1.-Posición del brazo.",        u"A.2.- Posición del antebrazo.",
    u"A.3.1- Puntuación de la muñeca.", u"A.3.2- Lateralización de la muñeca.",
    u"B.1.- Posición del cuello.",      u"B.2.- Posición del tronco.",
    u"B.3.- Posición de las piernas.",  u"FACTOR 2: CONTRACCIÓN ESTÁTICA DEL MÚSCULO.",
    u"FACTOR 3: RIESGO POR FUERZAS.",
};

// The modifier boxes' texts as the report shows them (without the points they end
// in): a box the evaluator left unticked is not in the report.
const std::map<std::string, const char16_t*> kModifiers = {
    {"a15", u"El brazo está rotado"},
    {"a16", u"El brazo está abducido"},
    {"a17", u"La carga no está soportada sólo por el brazo sino que existe un punto de apoyo"},
    {"a23",
     u"El antebrazo cruza la línea media del cuerpo o realiza una actividad a un lado de éste"},
    {"a34", u"La muñeca está en desviación radial o cúbital"},
    {"b15", u"El cuello está lateralizado."},
    {"b16", u"El cuello está rotado."},
    {"b25", u"Tronco rotado"},
    {"b26", u"Tronco lateralizado"},
};

// ---------------------------------------------------------------- one report per level

struct LevelCase {
    const char* name;
    std::vector<const char*> controls;
    // Each chosen option and ticked modifier as the page shows it: its points, then
    // its text without the points it ends in.
    std::vector<const char16_t*> choices;
    Figures figures;
    int level;
    // What a screen reader says: the whole outcome, and the swatch's colour.
    const char16_t* outcome;
    QRgb colour;
    const char16_t* colourName;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class Report : public ResultsWindow {
protected:
    QTemporaryDir folder_;
    QString path(const char* name) const {
        return QDir(folder_.path()).filePath(QString::fromUtf8(name));
    }
    // Everything in the folder and the folders within, sorted.
    QStringList filesInFolder() const {
        QStringList found;
        QDirIterator it(folder_.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) found << QDir(folder_.path()).relativeFilePath(it.next());
        found.sort();
        return found;
    }
};

class ReportOfEachLevel : public Report, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ReportOfEachLevel, WindowShowsTheLevelAndThePdfHoldsEveryAnswerAndFigure) {
    const LevelCase& c = GetParam();
    const QDate started = QDate::currentDate();
    for (const char* control : c.controls) answer({control});
    const QString file = path("informe.pdf");
    int asked = 0;
    output.setFileChooser([&](QWidget* parent, const QString&) {
        ++asked;
        EXPECT_EQ(parent, &graf);
        return file;
    });

    const QString levelText = u(kLevelTexts[c.level - 1]);
    const auto seen = openResults([&] {
        EXPECT_EQ(graf.Label6->text(), levelText);
        EXPECT_TRUE(graf.Shape1->isVisible());
        EXPECT_EQ(description(), u(c.outcome));
        EXPECT_EQ(graf.Shape1->palette().color(QPalette::Window).rgb(), c.colour);
        EXPECT_EQ(graf.Shape1->accessibleName(),
                  QStringLiteral("Color del nivel de actuación: ") + u(c.colourName));
        ASSERT_TRUE(graf.Button1->isEnabled());
        click(graf.Button1);
        EXPECT_TRUE(graf.isVisible());  // saving leaves the window open
    });
    EXPECT_EQ(seen.errorReports, QStringList());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("informe.pdf")});  // nothing else left

    const QString info = poppler(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();

    const QString text = pdfText(file);
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(holds(text, QStringLiteral("Evaluación RULA")));
    auto dated = [&](const QDate& d) {
        return text.contains(
            QStringLiteral("Informe: ") +
            QLocale(QLocale::Spanish).toString(d, QStringLiteral("d 'de' MMMM 'de' yyyy")));
    };
    EXPECT_TRUE(dated(started) || dated(QDate::currentDate()));  // saved on one day or the next
    EXPECT_TRUE(holds(text, QStringLiteral("Kintora " KINTORA_PROJECT_VERSION)));
    for (const char16_t* title : kTitles)
        EXPECT_TRUE(holds(text, u(title))) << u(title).toStdString();
    for (const char16_t* choice : c.choices)
        EXPECT_TRUE(holds(text, u(choice))) << u(choice).toStdString();
    for (const QString& figure : figurePhrases(c.figures))
        EXPECT_TRUE(holds(text, figure)) << figure.toStdString();
    EXPECT_TRUE(holds(text, levelText));
    for (const auto& [control, modifier] : kModifiers) {
        const bool ticked = std::find_if(c.controls.begin(), c.controls.end(), [&](const char* n) {
                                return control == n;
                            }) != c.controls.end();
        if (!ticked) {
            EXPECT_FALSE(text.contains(u(modifier).simplified())) << control;
        }
    }
}

// Figures from the published tables: A[upper][lower][wrist][twist], B[neck][trunk][legs],
// C[min(c,8)][min(d,7)].
INSTANTIATE_TEST_SUITE_P(
    Levels, ReportOfEachLevel,
    ::testing::Values(
        // Grand score 2: C[1][2].
        LevelCase{
            "One",
            {"a12", "a17", "a21", "a31", "a35", "b11", "b21", "b26", "b31", "f32", "f41"},
            {u"2 p El hombro está entre 20 y 45 grados de flexión o mayor que 20 grados de "
             u"extensión",
             u"-1 p La carga no está soportada sólo por el brazo sino que existe un punto de "
             u"apoyo",
             u"1 p El codo está entre 60 y 100 grados de flexión",
             u"1 p La muñeca está en posición neutra",
             u"1 p La muñeca está en posición de pronación o supinación en un rango medio",
             u"1 p El cuello está entre 0 y 10 grados de flexión.",
             u"1 p Postura sentada y tronco bien apoyado con inclinación de 90 grados o más",
             u"+1 p Tronco lateralizado",
             u"1 p Si el trabajador está sentado con las piernas y pies bien apoyados",
             u"0 p Postura principalmente Dinámica [no es mantenida más de un minúto]",
             u"0 p 2 Kgs. o menos y mantenida intermitentemente"},
            {1, 1, 1, 1, 1, 2, 1, /*A*/ 1, /*B*/ 2, 0, 0, /*C*/ 1, /*D*/ 2, /*grand*/ 2},
            1,
            u"Resultado: brazo 1, antebrazo 1, muñeca 1, lateralización de la muñeca 1, postura A "
            u"1; "
            u"cuello 1, tronco 2, piernas 1, postura B 2; músculo 0, fuerza 0; puntuación C 1, "
            u"puntuación D 2; total 2, nivel de actuación 1.",
            qRgb(46, 160, 67),
            u"verde"},
        // Grand score 3: C[4][3].
        LevelCase{
            "Two",
            {"a12", "a22", "a32", "a34", "a36", "b12", "b22", "b33", "f32", "f41"},
            {u"2 p El hombro está entre 20 y 45 grados de flexión o mayor que 20 grados de "
             u"extensión",
             u"2 p El codo está flexionado por debajo de 60 grados o por encima de 100 grados",
             u"2 p La muñeca está entre 0 y 15 grados de flexión o extensión",
             u"+1 p La muñeca está en desviación radial o cúbital",
             u"2 p La muñeca está en posición de pronación o supinación en un rango extremo",
             u"2 p El cuello está entre 10 y 20 grados de flexión.",
             u"2 p Tronco flexionado entre 0 y 20 grados",
             u"2 p Si las piernas y pies no están apoyados en posición de pie o sentado",
             u"0 p Postura principalmente Dinámica [no es mantenida más de un minúto]",
             u"0 p 2 Kgs. o menos y mantenida intermitentemente"},
            {2, 2, 3, 2, 2, 2, 2, 4, 3, 0, 0, 4, 3, 3},
            2,
            u"Resultado: brazo 2, antebrazo 2, muñeca 3, lateralización de la muñeca 2, postura A "
            u"4; "
            u"cuello 2, tronco 2, piernas 2, postura B 3; músculo 0, fuerza 0; puntuación C 4, "
            u"puntuación D 3; total 3, nivel de actuación 2.",
            qRgb(255, 214, 0),
            u"amarillo"},
        // Grand score 6: C[6][4].
        LevelCase{
            "Three",
            {"a13", "a16", "a21", "a23", "a31", "a34", "a35", "b12", "b22", "b32", "f32", "f44"},
            {u"3 p El hombro  está entre 45 y 90 grados de flexión", u"+1 p El brazo está abducido",
             u"1 p El codo está entre 60 y 100 grados de flexión",
             u"+1 p El antebrazo cruza la línea media del cuerpo o realiza una actividad a "
             u"un lado de éste",
             u"1 p La muñeca está en posición neutra",
             u"+1 p La muñeca está en desviación radial o cúbital",
             u"1 p La muñeca está en posición de pronación o supinación en un rango medio",
             u"2 p El cuello está entre 10 y 20 grados de flexión.",
             u"2 p Tronco flexionado entre 0 y 20 grados",
             u"1 p Si el trabajador está de pie con el peso del cuerpo distribuido en ambas "
             u"piernas",
             u"0 p Postura principalmente Dinámica [no es mantenida más de un minúto]",
             u"2 p Mayor de 10 Kgs. aplicada intemitentemente"},
            {4, 2, 2, 1, 2, 2, 1, 4, 2, 0, 2, 6, 4, 6},
            3,
            u"Resultado: brazo 4, antebrazo 2, muñeca 2, lateralización de la muñeca 1, postura A "
            u"4; "
            u"cuello 2, tronco 2, piernas 1, postura B 2; músculo 0, fuerza 2; puntuación C 6, "
            u"puntuación D 4; total 6, nivel de actuación 3.",
            qRgb(255, 140, 0),
            u"naranja"},
        // Every modifier that still scores ticked, and the force option whose text
        // goes on in a label of its own: the fullest page. Grand score 7: C[8][7].
        LevelCase{
            "Four",
            {"a14", "a15", "a16", "a17", "a22", "a23", "a33", "a34", "a36", "b13", "b15", "b16",
             "b24", "b25", "b26", "b33", "f31", "f43"},
            {u"4 p El hombro está flexionado más de 90 grados", u"+1 p El brazo está rotado",
             u"+1 p El brazo está abducido",
             u"-1 p La carga no está soportada sólo por el brazo sino que existe un punto de "
             u"apoyo",
             u"2 p El codo está flexionado por debajo de 60 grados o por encima de 100 grados",
             u"+1 p El antebrazo cruza la línea media del cuerpo o realiza una actividad a "
             u"un lado de éste",
             u"3 p La muñeca está flexionada o extendida más de 15 grados",
             u"+1 p La muñeca está en desviación radial o cúbital",
             u"2 p La muñeca está en posición de pronación o supinación en un rango extremo",
             u"3 p EL cuello está flexionado por encima de 20 grados.",
             u"+1 p El cuello está lateralizado.", u"+1 p El cuello está rotado.",
             u"4 p Tronco flexionado más de 60 grados", u"+1 p Tronco rotado",
             u"+1 p Tronco lateralizado",
             u"2 p Si las piernas y pies no están apoyados en posición de pie o sentado",
             u"1 p Postura principalmente Estática [mantenida más de un minúto]",
             u"2 p Entre 2 y 10 Kgs. y requiere una postura estática [mantenida más de un "
             u"minuto] o requiere movimientos repetitivos [más de 4 veces por minuto]"},
            {5, 3, 4, 2, 5, 6, 2, 8, 8, 1, 2, 11, 11, 7},
            4,
            u"Resultado: brazo 5, antebrazo 3, muñeca 4, lateralización de la muñeca 2, postura A "
            u"8; "
            u"cuello 5, tronco 6, piernas 2, postura B 8; músculo 1, fuerza 2; puntuación C 11, "
            u"puntuación D 11; total 7, nivel de actuación 4.",
            qRgb(220, 30, 30),
            u"rojo"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- nothing to save

// With no report, and when the tables cannot score the answers, there is no level
// beside the initial texts and nothing to save, by mouse or by keyboard.
TEST_F(Report, NoLevelAndNoSavingWithoutAReport) {
    int asked = 0;
    output.setFileChooser([&](QWidget*, const QString&) {
        ++asked;
        return path("informe.pdf");
    });
    auto expectNothingToSave = [&] {
        EXPECT_EQ(graf.Label6->text(), QString());
        EXPECT_FALSE(graf.Shape1->isVisible());
        EXPECT_FALSE(graf.Button1->isEnabled());
        EXPECT_EQ(description(), QString());
        click(graf.Button1);
        press(Qt::Key_G, Qt::AltModifier);
        // A mnemonic clicks a moment later: give it the time to.
        EXPECT_FALSE(kintora::test::waitFor([&] { return asked > 0; }, 400));
    };

    // Upper arm 1 with the support modifier: upper-arm score 0, no report.
    answer({"a11", "a17", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    EXPECT_EQ(openResults(expectNothingToSave).texts, initialTexts());

    // A good report, then the neck at 6, which a Table B of five rows (a file of
    // 60 values) has no row for.
    kintora::scoreTables().neckRowsB = kintora::ScoreTables::kNeck;
    answer({"a17", "a14"});
    openResults([&] { EXPECT_TRUE(graf.Button1->isEnabled()); });
    answer({"b14", "b15", "b16"});
    const auto seen = openResults(expectNothingToSave);
    EXPECT_EQ(seen.texts, initialTexts());
    EXPECT_EQ(seen.errorReports.size(), 1);

    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(filesInFolder().isEmpty());
}

// ---------------------------------------------------------------- failures

struct FailureCase {
    const char* name;
    // Where the report is to go, given a fresh temporary folder; empty to skip.
    QString (*path)(const QString& folder);
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ReportFailure : public Report, public ::testing::WithParamInterface<FailureCase> {};

// The standard error report names the file, nothing is left behind, and the
// window goes on: the next save, to a good place, works.
TEST_P(ReportFailure, IsReportedAndLeavesNothingBehind) {
    QFile(path("archivo")).open(QIODevice::WriteOnly);  // a regular file
    const QString target = GetParam().path(folder_.path());
    if (target.isEmpty()) GTEST_SKIP() << "root writes into a read-only folder all the same";
    const QStringList before = filesInFolder();
    const bool existed = QFileInfo::exists(target);

    answer({"a12", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    QString chosen = target;
    output.setFileChooser([&](QWidget*, const QString&) { return chosen; });
    MessageBoxAnswers reports(QStringLiteral("ErrorReport"));
    bool stillOpen = false;
    openResults([&] {
        click(graf.Button1);
        ASSERT_TRUE(kintora::test::waitFor([&] { return !reports.texts().isEmpty(); }));
        stillOpen = graf.isVisible() && graf.Button1->isEnabled();
        chosen = path("bien.pdf");
        click(graf.Button1);
    });

    ASSERT_EQ(reports.texts().size(), 1);
    const QString prefix =
        QStringLiteral("No se pudo guardar el informe \"") + target + QStringLiteral("\": ");
    EXPECT_TRUE(reports.texts()[0].startsWith(prefix)) << reports.texts()[0].toStdString();
    EXPECT_TRUE(reports.texts()[0].endsWith(u'.'));
    EXPECT_EQ(reports.titles()[0], QStringLiteral("Kintora"));
    EXPECT_EQ(reports.icons()[0], int(QMessageBox::Critical));
    EXPECT_EQ(QFileInfo::exists(target), existed);
    QStringList after = QStringList(before) << QStringLiteral("bien.pdf");
    after.sort();
    EXPECT_EQ(filesInFolder(), after);
    EXPECT_TRUE(stillOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ReportFailure,
    ::testing::Values(
        FailureCase{"MissingFolder",
                    [](const QString& f) { return f + QStringLiteral("/no-existe/informe.pdf"); }},
        // A folder nobody may create files in, root included: sysfs has no files
        // but its own ("Permission denied", or "Read-only file system" where it is
        // mounted read-only).
        FailureCase{"ReadOnlyFolder",
                    [](const QString&) { return QStringLiteral("/sys/informe-rula.pdf"); }},
        // A folder whose permissions forbid writing; root is not held by them.
        FailureCase{"FolderWithoutWritePermission",
                    [](const QString& f) {
                        if (::geteuid() == 0) return QString();
                        QDir(f).mkdir(QStringLiteral("solo-lectura"));
                        QFile::setPermissions(f + QStringLiteral("/solo-lectura"),
                                              QFile::ReadOwner | QFile::ExeOwner);
                        return f + QStringLiteral("/solo-lectura/informe.pdf");
                    }},
        // A path through a regular file, as through a folder.
        FailureCase{"PathUnderAFile",
                    [](const QString& f) { return f + QStringLiteral("/archivo/informe.pdf"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Files this process writes may not grow past `bytes` while the object lives, as
// on a full disk: a write past it fails ("File too large") instead of stopping
// the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// A write that fails halfway, as on a full disk, leaves neither the report nor a
// part of it, and an earlier report of the same name stays as it was.
TEST_F(Report, WriteFailingHalfwayLeavesTheEarlierFile) {
    answer({"a12", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    const QString file = path("informe.pdf");
    {
        QFile earlier(file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier report");
    }
    output.setFileChooser([&](QWidget*, const QString&) { return file; });
    MessageBoxAnswers reports(QStringLiteral("ErrorReport"));
    openResults([&] {
        FileSizeLimit full(1024);  // a report takes some 20 kB
        click(graf.Button1);
        ASSERT_TRUE(kintora::test::waitFor([&] { return !reports.texts().isEmpty(); }));
    });
    ASSERT_EQ(reports.texts().size(), 1);
    EXPECT_TRUE(reports.texts()[0].startsWith(QStringLiteral("No se pudo guardar el informe \"") +
                                              file + QStringLiteral("\": ")))
        << reports.texts()[0].toStdString();
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("informe.pdf")});
    QFile earlier(file);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("an earlier report"));
}

// ---------------------------------------------------------------- the real dialog

// Sets an environment variable while the object lives, and puts back what was
// there before (unset when it was unset), however the test ends.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name_(name), saved_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedEnvironment() {
        if (wasSet_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    QByteArray saved_;
    bool wasSet_;
};

// Qt's save dialog comes up as a modal child of the results window, for PDF files,
// suggesting today's report in the documents folder; cancelling it writes nothing,
// and a name typed without its extension gets ".pdf".
TEST_F(Report, SaveDialogIsAModalChildForPdfFiles) {
    // A home of our own, with a documents folder.
    const ScopedEnvironment home("HOME", QFile::encodeName(folder_.path()));
    const ScopedEnvironment config("XDG_CONFIG_HOME", QFile::encodeName(path(".config")));
    QDir(folder_.path()).mkdir(QStringLiteral("Documents"));
    const QString documents = path("Documents");
    const QString suggested = QStringLiteral("informe-rula-") +
                              QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".pdf");

    answer({"a12", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    auto dialog = [this] { return graf.findChild<QFileDialog*>(); };
    auto checkDialog = [&] {
        QFileDialog* d = dialog();
        EXPECT_EQ(d->parentWidget(), &graf);
        EXPECT_TRUE(d->isModal());
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(d->nameFilters(), QStringList{QStringLiteral("Documentos PDF (*.pdf)")});
        EXPECT_EQ(d->selectedFiles(), QStringList{QDir(documents).filePath(suggested)});
    };
    MessageBoxAnswers reports(QStringLiteral("ErrorReport"));
    ModalDriver driver({
        {[this] { return &graf; }, [this] { click(graf.Button1); }, ModalDriver::Then::StaysOpen},
        {dialog,
         [&] {
             checkDialog();
             press(Qt::Key_Escape);
         }},
        {[this] { return &graf; }, [this] { press(Qt::Key_G, Qt::AltModifier); },
         ModalDriver::Then::StaysOpen},
        {dialog,
         [&] {
             checkDialog();
             auto* name = dialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
             ASSERT_NE(name, nullptr);
             name->selectAll();
             QTest::keyClicks(name, QStringLiteral("mi informe"));
             press(Qt::Key_Return);
         }},
        {[this] { return &graf; }, [this] { click(graf.BitBtn1); }},
    });
    graf.exec();
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(reports.texts(), QStringList());
    EXPECT_EQ(QDir(documents).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("mi informe.pdf")});
    QFile saved(QDir(documents).filePath(QStringLiteral("mi informe.pdf")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.read(5) == "%PDF-");

    // With no documents folder, the home folder is suggested.
    QDir(documents).removeRecursively();
    QString offered;
    output.setFileChooser([&](QWidget*, const QString& s) {
        offered = s;
        return QString();  // cancelled
    });
    openResults([this] { click(graf.Button1); });
    EXPECT_EQ(offered, QDir(folder_.path()).filePath(suggested));
}

// ---------------------------------------------------------------- by keyboard

// Alt+G saves, and so does the button reached with Tab and pressed with the space
// bar; the window opens on its exit button, and Enter leaves, as it always did.
TEST_F(Report, SavedByKeyboard) {
    answer({"a12", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    QStringList written;
    output.setFileChooser([&](QWidget*, const QString&) {
        written << path(written.isEmpty() ? "con-alt.pdf" : "con-tab.pdf");
        return written.back();
    });
    openResults([&] {
        EXPECT_EQ(QApplication::focusWidget(), graf.BitBtn1);
        press(Qt::Key_G, Qt::AltModifier);  // a mnemonic clicks a moment later
        EXPECT_TRUE(kintora::test::waitFor([&] { return written.size() == 1; }));
        ASSERT_TRUE(tabTo(graf.Button1));
        press(Qt::Key_Space);
        EXPECT_EQ(written.size(), 2);
        ASSERT_TRUE(tabTo(graf.BitBtn1));
        press(Qt::Key_Return);
        EXPECT_TRUE(kintora::test::waitFor([&] { return !graf.isVisible(); }));
    });
    EXPECT_EQ(written.size(), 2);
    for (const QString& file : written)
        EXPECT_TRUE(QFileInfo(file).size() > 0) << file.toStdString();
}

// ---------------------------------------------------------------- printing

// Ctrl+P prints the same page as the saved report, through the print dialog; a
// cancelled dialog prints nothing, and without a report Ctrl+P does nothing.
TEST_F(Report, CtrlPPrintsTheSavedPage) {
    const QString saved = path("guardado.pdf"), printed = path("impreso.pdf");
    output.setFileChooser([&](QWidget*, const QString&) { return saved; });
    int asked = 0;
    output.setPrintDialog([&](QPrinter&, QWidget*) {
        ++asked;
        return false;  // cancelled
    });

    // No report: upper arm 1 - 1 = 0.
    answer({"a11", "a17", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    openResults([&] {
        EXPECT_FALSE(graf.Imprimir1->isEnabled());
        press(Qt::Key_P, Qt::ControlModifier);
    });
    EXPECT_FALSE(output.canMake());
    EXPECT_EQ(asked, 0);

    answer({"a17", "a13", "a15", "b23", "b26", "f44"});
    EXPECT_TRUE(output.canMake());
    openResults([&] {
        EXPECT_TRUE(graf.Imprimir1->isEnabled());
        EXPECT_EQ(graf.Imprimir1->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        press(Qt::Key_P, Qt::ControlModifier);  // cancelled
        EXPECT_TRUE(kintora::test::waitFor([&] { return asked == 1; }));
        output.setPrintDialog(printTo(printed, asked, &graf));
        press(Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(kintora::test::waitFor([&] { return asked == 2; }));
        click(graf.Button1);
    });
    ASSERT_TRUE(QFileInfo::exists(printed));
    const QString text = pdfText(saved);
    EXPECT_TRUE(holds(text, u(u"3 p El hombro  está entre 45 y 90 grados de flexión")));
    EXPECT_EQ(withoutWhen(pdfText(printed)), withoutWhen(text));
    const QString info = poppler(QStringLiteral("pdfinfo"), {printed});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    EXPECT_EQ(kintora::test::pdfImageCount(printed), kintora::test::pdfImageCount(saved));
}

}  // namespace
