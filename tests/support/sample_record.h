// The sample assessment as a record: every identification field filled and the
// sample answers, as an evaluator would. For the tests and benchmarks of the
// record and of everything above it (needs the record library).
#pragma once

#include <QDate>
#include <QString>

#include "record/record.h"
#include "tests/support/sample_answers.h"

namespace kintora::test {

inline record::Record sampleRecord() {
    record::Record r;
    record::Identification& id = r.identification;
    id.company = QStringLiteral("Conservas Peña, S. A.");
    id.workstation = QStringLiteral("Línea 2, encajado");
    id.task = QStringLiteral("Colocar latas en cajas");
    id.worker = QStringLiteral("María Núñez");
    id.evaluator = QStringLiteral("Jesús Ibáñez");
    id.date = QDate(2026, 12, 15);
    id.side = record::Side::Right;
    id.observations =
        QStringLiteral("Ritmo de 12 cajas por minuto.\nSin pausas en la primera hora.");
    r.answers = sampleAnswers();
    return r;
}

}  // namespace kintora::test
