#include "records/model/TypeName.h"

namespace RecordModel::Detail {

std::string DottedTypeName(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            // A leading "::" (global qualification) is dropped.
            if (!out.empty() && out.back() != '<' && out.back() != ' ' && out.back() != ',') out += '.';
            ++i;
        } else {
            out += raw[i];
        }
    }
    return out;
}

}  // namespace RecordModel::Detail
