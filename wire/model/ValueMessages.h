#pragma once
// The nested messages of the three value types that protocol buffers lack:
// dates, time spans (distance + scale {+ kind}) and decimals (96-bit mantissa
// split in two, scale and sign). Each write puts the message body at the
// writer's position (the caller has opened the nested message); each read
// consumes the fields of the current nested message.

#include "core/values/DateTime.h"
#include "core/values/Decimal.h"
#include "core/values/TimeSpan.h"
#include "wire/model/ProtoReader.h"
#include "wire/model/ProtoWriter.h"

namespace Zidavo::Client::Wire {

// The scale numbers of the date and time-span messages.
enum class TimeScale : uint32_t { Days = 0, Hours = 1, Minutes = 2, Seconds = 3, Milliseconds = 4, Ticks = 5, MinMax = 15 };

// The most bytes a date's or a time span's body takes (two headers, a
// ten-byte distance and the scale).
inline constexpr size_t MaxTimeBodySize = 14;

// Dates are written without their kind; the distance is on the ticks alone.
void WriteDateTimeBody(ProtoWriter& writer, const Duvevoze::Common::DateTime& value);
// The same body through a cursor with room for MaxTimeBodySize bytes; returns its end.
uint8_t* PutDateTimeBody(uint8_t* p, const Duvevoze::Common::DateTime& value);
Duvevoze::Common::DateTime ReadDateTimeBody(ProtoReader& reader);

void WriteTimeSpanBody(ProtoWriter& writer, Duvevoze::Common::TimeSpan value);
Duvevoze::Common::TimeSpan ReadTimeSpanBody(ProtoReader& reader);

void WriteDecimalBody(ProtoWriter& writer, const Duvevoze::Common::Decimal& value);
Duvevoze::Common::Decimal ReadDecimalBody(ProtoReader& reader);

}  // namespace Zidavo::Client::Wire
