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

// The summary of a minute's clip of the sample task, its right side analysed: a
// relaxed reach, three seconds at the worst posture (the photo's frame among
// them), then the posture the rest of the minute holds.
inline record::VideoSummary sampleVideo() {
    record::VideoSummary v;
    v.fileName = QStringLiteral("encajado-línea2.mp4");
    v.size = 48213504;
    v.sha256 = QStringLiteral("8ce98eebf74fe533906a8c5b902317c5f2c07cceb0ca6c7e9e54826e29dbff65");
    v.length = 60;
    v.frameTime = 13.5;
    v.sides[record::Side::Right] = cycle::summarize(
        {{0, {2, 1, 1, 2, 2}, 3}, {12, {4, 2, 3, 3, 4}, 7}, {15, {3, 2, 2, 2, 3}, 4}}, 60);
    return v;
}

}  // namespace kintora::test
