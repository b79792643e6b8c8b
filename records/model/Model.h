#pragma once
// Everything a record declaration needs.

#include "records/model/Dump.h"
#include "records/model/Enum.h"
#include "records/model/Errors.h"
#include "records/model/Fields.h"
#include "records/model/Record.h"
#include "records/model/TypeList.h"
#include "records/model/Types.h"

namespace RecordModel {
// Record declarations write `using namespace RecordModel::Aliases;` in their
// namespace to get the field types by their short names.
namespace Aliases {
using RecordModel::Array;
using RecordModel::ArrayOf;
using RecordModel::ListOf;
using RecordModel::MapOf;
using RecordModel::SetOf;
using RecordModel::Bytes;
using RecordModel::DateTime;
using RecordModel::Decimal;
using RecordModel::List;
using RecordModel::Map;
using RecordModel::Ptr;
using RecordModel::RecordOf;
using RecordModel::Set;
using RecordModel::Text;
using RecordModel::TimeSpan;
namespace FieldFlags = RecordModel::FieldFlags;
}  // namespace Aliases
}  // namespace RecordModel
