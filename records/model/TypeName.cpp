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

std::string ShortenedTypeName(std::string_view dotted) {
    std::string out;
    out.reserve(dotted.size());
    size_t nameStart = 0;  // where the current name begins in `out`
    for (char c : dotted) {
        if (c == '.') {
            out.resize(nameStart);  // a namespace: drop what came before the dot
        } else if (c == '<' || c == '>' || c == ',') {
            out += c;
            nameStart = out.size();
        } else if (c == ' ') {
            // "A, B" is "A,B"; "> >" is ">>"
        } else {
            out += c;
        }
    }
    // The plain envelope: gcc spells its default argument ("Response<void>"),
    // clang leaves it out ("Response<>").
    for (size_t at; (at = out.find("<void>")) != std::string::npos;) out.erase(at, 6);
    for (size_t at; (at = out.find("<>")) != std::string::npos;) out.erase(at, 2);
    // Lists are spelled as the wire key table spells them: "ListOf<shared_ptr<X>>" is "List<X>".
    for (size_t at; (at = out.find("shared_ptr<")) != std::string::npos;) {
        size_t depth = 0, close = at + 11;
        for (; close < out.size(); ++close) {
            if (out[close] == '<') ++depth;
            else if (out[close] == '>' && depth-- == 0) break;
        }
        if (close < out.size()) out.erase(close, 1);
        out.erase(at, 11);
    }
    for (size_t at; (at = out.find("ListOf<")) != std::string::npos;) out.erase(at + 4, 2);
    return out;
}

}  // namespace RecordModel::Detail
