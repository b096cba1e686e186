// Records of two jobs for the tests of the reports of several records: both sides
// of several tasks, saved in a folder of their own, with the shipped score tables
// loaded.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QTemporaryDir>
#include <filesystem>
#include <vector>

#include "core/score_tables.h"
#include "core/scoring.h"
#include "record/record.h"
#include "record/record_file.h"

namespace kintora::test {

// Answers from light to heavy: 0 the lightest posture, 2 the heaviest.
inline AssessmentAnswers postureAnswers(int weight) {
    AssessmentAnswers a;
    a.upperArm = 1 + weight;
    a.lowerArm = weight ? 2 : 1;
    a.wrist = 1 + weight;
    a.wristTwist = weight == 2 ? 2 : 1;
    a.neck = 1 + weight;
    a.trunk = 1 + weight;
    a.legs = weight == 2 ? 2 : 1;
    a.muscleUse = weight ? 1 : 2;
    a.force = 1 + weight;
    a.upperArmAbducted = weight == 2;
    return a;
}

inline record::Record jobRecord(const char* company, const char* workstation, const char* task,
                                const char* worker, record::Side side, QDate date, int weight) {
    record::Record r;
    r.identification.company = QString::fromUtf8(company);
    r.identification.workstation = QString::fromUtf8(workstation);
    r.identification.task = QString::fromUtf8(task);
    r.identification.worker = QString::fromUtf8(worker);
    r.identification.evaluator = QStringLiteral("Jesús Ibáñez");
    r.identification.side = side;
    r.identification.date = date;
    r.answers = postureAnswers(weight);
    return r;
}

class JobRecords : public ::testing::Test {
protected:
    void SetUp() override {
        scoreTables() = ScoreTables{};
        loadTables(scoreTables(), std::filesystem::path(KINTORA_DATA_DIR));
        ASSERT_TRUE(folder_.isValid());
    }

    QString path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    // Every file and folder in the test's folder, by relative path.
    QStringList filesInFolder() const {
        QStringList found;
        QDirIterator it(folder_.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) found << QDir(folder_.path()).relativeFilePath(it.next());
        found.sort();
        return found;
    }

    // Both sides of two tasks of a packing line (the right side heavier in the
    // first, the left in the second), the right side alone of a third, and both
    // sides alike of a welding shop's task; each saved in its own file.
    std::vector<record::ListedRecord> saveJobs() {
        using record::Side;
        const char* packing = "Conservas Peña, S. A.";
        const char* line = "Línea 2, encajado";
        const QDate day(2026, 12, 15);
        const std::pair<const char*, record::Record> made[] = {
            {"latas-d.rula",
             jobRecord(packing, line, "Colocar latas", "María Núñez", Side::Right, day, 2)},
            {"latas-i.rula",
             jobRecord(packing, line, "Colocar latas", "María Núñez", Side::Left, day, 0)},
            {"cierre-d.rula",
             jobRecord(packing, line, "Cerrar cajas", "Íñigo Martínez", Side::Right, day, 0)},
            {"cierre-i.rula",
             jobRecord(packing, line, "Cerrar cajas", "Íñigo Martínez", Side::Left, day, 1)},
            {"etiquetas-d.rula",
             jobRecord(packing, line, "Etiquetar", "Ana Ruiz", Side::Right, day.addDays(1), 1)},
            {"soldar-d.rula", jobRecord("Talleres Ibáñez", "Soldadura", "Soldar bastidores",
                                        "Luis Gómez", Side::Right, day.addDays(2), 1)},
            {"soldar-i.rula", jobRecord("Talleres Ibáñez", "Soldadura", "Soldar bastidores",
                                        "Luis Gómez", Side::Left, day.addDays(2), 1)},
        };
        std::vector<record::ListedRecord> records;
        for (const auto& [name, r] : made) {
            const QString file = path(QString::fromLatin1(name));
            record::save(file, r, computeScores(r.answers, scoreTables()));
            records.push_back({r, file});
        }
        return records;
    }

    static int grandOf(const record::Record& r) {
        return computeScores(r.answers, scoreTables()).value().grand;
    }

private:
    QTemporaryDir folder_;
};

}  // namespace kintora::test
