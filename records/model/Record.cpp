/*
 * Turns raw records into shared pointers, compiled once here.
 */
#include "records/model/Record.h"

namespace RecordModel::Detail {

// Pass each pointer once; two owners would delete it twice.
Ptr<Record> Own(Record* record) { return Ptr<Record>(record); }

}  // namespace RecordModel::Detail
