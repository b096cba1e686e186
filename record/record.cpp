#include "record/record.h"

namespace kintora::record {

bool Identification::isEmpty() const {
    return company.isEmpty() && workstation.isEmpty() && task.isEmpty() && worker.isEmpty() &&
           evaluator.isEmpty() && observations.isEmpty() && side == Side::Unspecified;
}

}  // namespace kintora::record
