/*
 * Prints a record by walking its field table, handing each value to the routine stored in its row.
 */
#include "records/model/Dump.h"

namespace RecordModel {

void DumpFields(std::ostream& out, const Record& record, const DumpTable& table, int depth) {
    out << '{';
    bool first = true;
    table.ForEachRow([&](const FieldRow<DumpWalker::Ops>& row) {
        const FieldSlot& field = row.Field;
        if (field.Has(FieldFlags::Computed) || !field.CanGet) return;
        if (!first) out << ", ";
        // Cleared only once a field is really printed, so skipped leading rows leave no stray
        // comma.
        first = false;
        out << field.Name << '=';
        // Tested before both printing branches, so a secret value is not even read.
        if (field.Has(FieldFlags::Secret)) out << RedactedText;
        else if (field.IsProperty) row.Value.Property(out, field, record, depth + 1);
        else row.Value.Value(out, field.ValueIn(record), depth + 1);
    });
    out << '}';
}

std::string Dump(const Record& record, const DumpTable& table) {
    std::ostringstream out;
    out << record.GetRecordType().Name;
    DumpFields(out, record, table, 0);
    return out.str();
}

}  // namespace RecordModel
