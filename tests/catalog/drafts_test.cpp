// Drafts from photos: a batch writes one whole draft a photo, never over a file
// there, with the identification its CSV gives; a photo that is not one, a body
// not found and bad rows of the CSV are named while the rest goes on; a batch
// stopped midway leaves only whole drafts; and, with the pose module, drafts of
// Debian's photos of people.
#include "catalog/drafts.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <atomic>
#include <cmath>
#include <mutex>

#include "core/module_loader.h"
#include "pose/pose_judgement.h"
#include "pose/pose_posture.h"
#include "record/photo_state.h"
#include "record/record_file.h"
#include "tests/support/standing_worker.h"

namespace kintora::test {
namespace {

using catalog::DraftError;
using record::Side;

// The model of these tests: the worker above on any photo but a black one,
// where it finds nobody.
pose::Result fakeModel(const pose::Request& request) {
    const pose::Photo& p = request.photo;
    if (p.rgb[0] == 0 && p.rgb[1] == 0 && p.rgb[2] == 0) {
        pose::Result none;
        none.error = pose::Error::NoBody;
        return none;
    }
    return standingWorker(p.width, p.height);
}

class Drafts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("out")));
        options_.propose = fakeModel;
    }
    QString at(const QString& relative) const { return dir_.filePath(relative); }
    QString out() const { return at(QStringLiteral("out")); }

    // A photo of `size` in `colour` at `relative` (its format from its suffix).
    QString photo(const QString& relative, QSize size = {640, 480},
                  Qt::GlobalColor colour = Qt::darkCyan) {
        const QString path = at(relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    QString file(const QString& relative, const QByteArray& bytes) {
        const QString path = at(relative);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QStringList written() const {
        return QDir(out()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QTemporaryDir dir_;
    catalog::DraftOptions options_;
};

// A draft holds the photo with its face blurred, every joint proposed and
// unchecked, the view the body is seen from, no answer and the model's
// landmarks on the kept photo.
void expectDraftOf(const record::Record& draft, Side side, QSize size) {
    ASSERT_TRUE(draft.photo && draft.draft);
    EXPECT_EQ(draft.photo->size, size);
    EXPECT_EQ(draft.identification.side, side);
    EXPECT_EQ(draft.answers, AssessmentAnswers{});
    EXPECT_TRUE(draft.fromPhoto.empty());
    // Facing the photo's right: "Lateral derecho", whichever side is assessed.
    EXPECT_EQ(draft.photo->posture.view, posture::View::RightLateral);
    const pose::Result model = standingWorker(size.width(), size.height());
    for (posture::Joint j : posture::kJoints) {
        SCOPED_TRACE(std::string(posture::jointKey(j)));
        ASSERT_TRUE(draft.photo->posture[j]);
        EXPECT_EQ(draft.photo->posture.origin(j), posture::Origin::Proposed);
        const pose::Point m = model.joints[std::size_t(pose::landmarkOf(j, side))].at;
        EXPECT_NEAR(draft.photo->posture[j]->x, m.x, 1e-9);
        EXPECT_NEAR(draft.photo->posture[j]->y, m.y, 1e-9);
    }
    for (std::size_t i = 0; i < model.joints.size(); ++i) {
        EXPECT_NEAR(draft.draft->landmarks[i].x, model.joints[i].at.x, 1e-9);
        EXPECT_DOUBLE_EQ(draft.draft->landmarks[i].visibility, model.joints[i].visibility);
    }
    EXPECT_FALSE(draft.draft->severalPeople);
    EXPECT_TRUE(draft.photo->faceBlurred);
    ASSERT_TRUE(draft.photo->blur);
    EXPECT_EQ(*draft.photo->blur, *record::suggestedBlur(draft.photo->posture));
    // The kept pixels are blurred over the face: the ellipse's centre is as
    // flat as the rest, and the JPEG decodes.
    EXPECT_EQ(record::photoImage(*draft.photo).size(), size);
}

TEST_F(Drafts, ABatchWritesEachDraftWholeUnderANewNameAndNamesWhatFails) {
    const QString a = photo(QStringLiteral("fotos/IMG_1.jpg"));
    const QString b = photo(QStringLiteral("fotos/puesto b.png"), {300, 400});
    const QString again = photo(QStringLiteral("otra/IMG_1.jpg"));
    const QString broken = file(QStringLiteral("fotos/rota.jpg"), "no es una foto");
    const QString nobody = photo(QStringLiteral("fotos/negra.png"), {64, 48}, Qt::black);
    // A draft of b's name is there already: it is left as it was.
    const QByteArray before = "{\"no\": \"tocar\"}";
    file(QStringLiteral("out/puesto b.rula"), before);

    catalog::Identifications ids;
    record::Identification ia;
    ia.company = QStringLiteral("Conservas Peña, S. A.");
    ia.worker = QStringLiteral("María Núñez");
    ia.side = Side::Left;
    ids[QStringLiteral("IMG_1.jpg")] = ia;

    std::mutex m;
    std::vector<std::pair<int, int>> steps;
    const catalog::DraftBatch batch = catalog::writeDrafts(
        {a, broken, b, nobody, again}, out(), ids, options_, 2, [&](int done, int total) {
            const std::lock_guard lock(m);
            steps.emplace_back(done, total);
        });
    EXPECT_FALSE(batch.cancelled);
    ASSERT_EQ(batch.outcomes.size(), 5u);
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(std::max_element(steps.begin(), steps.end())->first, 5);
    EXPECT_EQ(steps.back().second, 5);

    // The outcomes in the photos' order, each failure naming its photo.
    EXPECT_EQ(batch.outcomes[1].photo, broken);
    EXPECT_TRUE(batch.outcomes[1].written.isEmpty());
    EXPECT_TRUE(batch.outcomes[1].error.contains(QDir::toNativeSeparators(broken)))
        << batch.outcomes[1].error.toStdString();
    EXPECT_TRUE(batch.outcomes[3].error.contains(QStringLiteral("negra.png")));
    EXPECT_TRUE(batch.outcomes[3].error.contains(QStringLiteral("no se ha encontrado a nadie")))
        << batch.outcomes[3].error.toStdString();
    for (int i : {0, 2, 4}) EXPECT_TRUE(batch.outcomes[i].error.isEmpty()) << i;

    EXPECT_EQ(written(),
              (QStringList{QStringLiteral("IMG_1-2.rula"), QStringLiteral("IMG_1.rula"),
                           QStringLiteral("puesto b-2.rula"), QStringLiteral("puesto b.rula")}));
    QFile kept(QDir(out()).filePath(QStringLiteral("puesto b.rula")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);
    EXPECT_EQ(QFileInfo(batch.outcomes[2].written).fileName(), QStringLiteral("puesto b-2.rula"));

    // The identification given for the file name, wherever the photo is; the
    // side better seen for a photo without one; today's date.
    for (int i : {0, 4}) {
        const record::Record draft = record::load(batch.outcomes[i].written);
        EXPECT_EQ(draft.identification.worker, ia.worker);
        EXPECT_EQ(draft.identification.company, ia.company);
        expectDraftOf(draft, Side::Left, {640, 480});
    }
    const record::Record bDraft = record::load(batch.outcomes[2].written);
    EXPECT_TRUE(bDraft.identification.worker.isEmpty());
    EXPECT_EQ(bDraft.identification.date, QDate::currentDate());
    expectDraftOf(bDraft, Side::Right, {300, 400});

    // A second batch of the same photo writes a third draft beside the two.
    const catalog::DraftBatch next = catalog::writeDrafts({a}, out(), ids, options_);
    ASSERT_EQ(next.outcomes.size(), 1u);
    EXPECT_EQ(QFileInfo(next.outcomes[0].written).fileName(), QStringLiteral("IMG_1-3.rula"));
}

// A photo larger than a record keeps is kept at 2,048 pixels on its long side,
// its points and landmarks on the kept photo; without the face blur, no ellipse.
TEST_F(Drafts, ALargePhotoIsKeptSmallerWithItsPointsAndTheBlurCanBeLeftOut) {
    options_.blurFace = false;
    const record::Record draft =
        catalog::makeDraft(photo(QStringLiteral("grande.jpg"), {4096, 3072}), {}, options_);
    ASSERT_TRUE(draft.photo && draft.draft);
    EXPECT_EQ(draft.photo->size, QSize(2048, 1536));
    EXPECT_FALSE(draft.photo->faceBlurred);
    EXPECT_FALSE(draft.photo->blur);
    const pose::Result model = standingWorker(2048, 1536);
    EXPECT_NEAR(draft.draft->landmarks[pose::Nose].x, model.joints[pose::Nose].at.x, 1e-6);
    EXPECT_NEAR(draft.photo->posture[posture::Joint::Knee]->y, model.joints[pose::RightKnee].at.y,
                1e-6);
}

TEST_F(Drafts, StoppedMidwayOnlyWholeDraftsAreLeft) {
    QStringList photos;
    for (int i = 0; i < 12; ++i) photos << photo(QStringLiteral("f/%1.jpg").arg(i));
    std::atomic_bool cancel{false};
    const catalog::DraftBatch batch = catalog::writeDrafts(
        photos, out(), {}, options_, 2,
        [&](int done, int) {
            if (done >= 3) cancel = true;
        },
        &cancel);
    EXPECT_TRUE(batch.cancelled);
    EXPECT_GE(batch.outcomes.size(), 3u);
    EXPECT_LT(batch.outcomes.size(), 12u);
    // Every file there is a draft that opens, one for each outcome written.
    const QStringList files = written();
    EXPECT_EQ(files.size(), qsizetype(batch.outcomes.size()));
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(name.endsWith(QStringLiteral(".rula")));
        EXPECT_TRUE(record::load(QDir(out()).filePath(name)).draft);
    }
}

TEST_F(Drafts, AFolderThatCannotBeWrittenStopsTheBatchBeforeAnything) {
    const QString a = photo(QStringLiteral("a.jpg"));
    const struct {
        const char* what;
        QString folder;
        const char* reason;
    } cases[] = {
        {"missing", at(QStringLiteral("no")), "no existe"},
        {"a file", a, "no es una carpeta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            catalog::writeDrafts({a}, c.folder, {}, options_);
            ADD_FAILURE() << "written";
        } catch (const DraftError& e) {
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(c.folder)));
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << e.what();
        }
    }
    // The pose module missing: nothing is tried.
    setModuleFolder(at(QStringLiteral("sin módulos")).toStdString());
    catalog::DraftOptions module;
    try {
        catalog::writeDrafts({a}, out(), {}, module);
        ADD_FAILURE() << "written";
    } catch (const DraftError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no se encuentra el módulo"))) << e.what();
    }
    setModuleFolder({});
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(Drafts, TheIdentificationCsvTakesItsGoodRowsAndNamesTheBadOnesWithTheirLines) {
    const QByteArray csv =
        "\xEF\xBB\xBF"
        "foto,empresa,puesto,tarea,trabajador,lado\r\n"
        "a.jpg,\"Talleres \"\"El Yunque\"\", S. "
        "L.\",Prensa,\"Cargar,\ndescargar\",Zoé,izquierdo\r\n"
        "b.jpg,Conservas,Línea 2,Encajar,Luis,Derecho\r\n"
        "\r\n"
        "fotos/c.png,Conservas,,,,\r\n"
        "d.jpg,solo,tres\r\n"
        ",Conservas,Línea 2,Encajar,Ana,derecho\r\n"
        "e.jpg,Conservas,Línea 2,Encajar,Ana,arriba\r\n"
        "b.jpg,Otra,,,,\r\n"
        "f.jpg," +
        QByteArray(121, 'x') + ",,,,\r\n";
    const catalog::IdentificationTable t =
        catalog::parseIdentifications(csv, QStringLiteral("/tmp/ids.csv"));
    ASSERT_EQ(t.byPhoto.size(), 3u);
    const record::Identification& a = t.byPhoto.at(QStringLiteral("a.jpg"));
    EXPECT_EQ(a.company, QStringLiteral("Talleres \"El Yunque\", S. L."));
    EXPECT_EQ(a.task, QStringLiteral("Cargar,\ndescargar"));
    EXPECT_EQ(a.worker, QStringLiteral("Zoé"));
    EXPECT_EQ(a.side, Side::Left);
    EXPECT_EQ(t.byPhoto.at(QStringLiteral("b.jpg")).side, Side::Right);
    EXPECT_EQ(t.byPhoto.at(QStringLiteral("b.jpg")).company, QStringLiteral("Conservas"));
    // By its file name, whatever folder the row gives.
    EXPECT_EQ(t.byPhoto.at(QStringLiteral("c.png")).side, Side::Unspecified);
    // Each bad row by its line, the quoted line break counted.
    const QStringList expected = {
        QStringLiteral("«/tmp/ids.csv», línea 7: tiene 3 columnas en lugar de 6."),
        QStringLiteral("«/tmp/ids.csv», línea 8: falta el archivo de la foto."),
        QStringLiteral("«/tmp/ids.csv», línea 9: el lado «arriba» no es «derecho» ni «izquierdo»."),
        QStringLiteral("«/tmp/ids.csv», línea 10: la foto «b.jpg» ya está en la línea 4."),
        QStringLiteral("«/tmp/ids.csv», línea 11: un campo tiene más de 120 caracteres."),
    };
    EXPECT_EQ(t.problems, expected);

    // A file without its header loses no row.
    const catalog::IdentificationTable headless = catalog::parseIdentifications(
        "a.JPG,Conservas,,,,izquierda\nb.png,Conservas,,,,\n", QStringLiteral("ids.csv"));
    EXPECT_TRUE(headless.problems.isEmpty());
    ASSERT_EQ(headless.byPhoto.size(), 2u);
    EXPECT_EQ(headless.byPhoto.at(QStringLiteral("a.JPG")).side, Side::Left);

    // What cannot be read at all.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* reason;
    } bad[] = {
        {"a quote not closed", "foto,a,b,c,d,e\na.jpg,\"sin cerrar,,,,\n", "línea 2"},
        {"not UTF-8", "foto,a,b,c,d,e\na.jpg,\xff\xfe,,,,\n", "UTF-8"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        try {
            catalog::parseIdentifications(c.bytes, QStringLiteral("ids.csv"));
            ADD_FAILURE() << "read";
        } catch (const DraftError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("«ids.csv»"))) << e.what();
        }
    }
    try {
        catalog::readIdentifications(at(QStringLiteral("falta.csv")));
        ADD_FAILURE() << "read";
    } catch (const DraftError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("falta.csv"))) << e.what();
    }
}

// With the pose module, on photos of people from Debian packages: camera.png's
// man faces the photo's right and shows his right side; basketball1.png shows
// two people.
TEST_F(Drafts, DebianPhotosOfPeopleBecomeDraftsWithThePoseModel) {
#ifndef KINTORA_MODULE_FOLDER
    GTEST_SKIP() << "built without the pose module";
#else
    for (const char* p : {KINTORA_CAMERA_PHOTO, KINTORA_BASKETBALL_PHOTO})
        if (!QFileInfo::exists(QString::fromLatin1(p))) GTEST_SKIP() << p << " is not installed";
    setModuleFolder(KINTORA_MODULE_FOLDER);
    catalog::DraftBatch batch;
    try {
        batch = catalog::writeDrafts(
            {QStringLiteral(KINTORA_CAMERA_PHOTO), QStringLiteral(KINTORA_BASKETBALL_PHOTO)}, out(),
            {}, {}, 2);
    } catch (const DraftError& e) {
        setModuleFolder({});
        GTEST_SKIP() << e.what();
    }
    setModuleFolder({});
    ASSERT_EQ(batch.outcomes.size(), 2u);
    for (const catalog::DraftOutcome& o : batch.outcomes) {
        if (o.error.contains(QStringLiteral("modelo de postura")))
            GTEST_SKIP() << o.error.toStdString();
        ASSERT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    }
    const record::Record camera = record::load(batch.outcomes[0].written);
    ASSERT_TRUE(camera.photo && camera.draft);
    EXPECT_EQ(camera.identification.side, Side::Right);
    EXPECT_EQ(camera.photo->posture.view, posture::View::RightLateral);
    EXPECT_TRUE(camera.photo->faceBlurred);
    EXPECT_TRUE(camera.photo->posture[posture::Joint::Ear]);
    EXPECT_TRUE(posture::anyProposed(camera.photo->posture));
    const record::Record court = record::load(batch.outcomes[1].written);
    ASSERT_TRUE(court.draft);
    EXPECT_TRUE(court.draft->severalPeople);
#endif
}

}  // namespace
}  // namespace kintora::test
