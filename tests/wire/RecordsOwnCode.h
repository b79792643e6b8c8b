#pragma once
// The records' own writes and reads (wire/model/CompiledCodec.h) taken away
// or put in place for as long as this lives, so that a test runs the same
// bytes through them and through the walk over the tables alone; they are in
// place again once it is gone, whatever the test did.
#include "wire/model/RecordCodec.h"

namespace WireTest {

class RecordsOwnCode {
public:
    explicit RecordsOwnCode(bool own) { Set(own); }
    ~RecordsOwnCode() { Set(true); }
    RecordsOwnCode(const RecordsOwnCode&) = delete;
    RecordsOwnCode& operator=(const RecordsOwnCode&) = delete;

    void Set(bool own) { Zidavo::Client::Wire::Codec::InstallCompiledCodecs(own); }
};

}  // namespace WireTest
