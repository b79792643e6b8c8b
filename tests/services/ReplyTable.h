#pragma once
// The replies tables of the request factory: the loopback server answers an
// operation's request with a sample record in a success envelope written by
// the model, and the operation's callback must run once, without error, with
// a record equal to the sample field by field.
#include "tests/services/EndpointTable.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "devserver/FakeCodec.h"
#include "records/model/Dump.h"

namespace EndpointTables {

class ReplyTableTest : public EndpointTableTest {
protected:
    template <class T>
    using Send = std::function<std::shared_ptr<NetworkRequest>(DiceNetworkRequestFactory::Reply<T>)>;

    // Queues `sample` as the next answer at `route`, sends the request that
    // `send` makes and checks the one answer; `name` (the operation) traces a
    // failure, the route when none is given.
    template <class T>
    void ExpectReply(const std::string& name, const std::string& route, const RecordModel::Ptr<T>& sample,
                     const Send<T>& send) {
        SCOPED_TRACE(name);
        server.PushReply(route, Dice::Testing::DataReply(sample));
        int calls = 0;
        Duvevoze::Client::Services::ErrorPtr error;
        std::shared_ptr<Common::Response<T>> reply;
        auto request = send([&](const Duvevoze::Client::Services::ErrorPtr& e,
                                const std::shared_ptr<Common::Response<T>>& r) {
            ++calls;
            error = e;
            reply = r;
        });
        ASSERT_NE(request, nullptr);
        const std::size_t before = server.RequestsTo(route).size();
        NetworkService::QueueNetworkRequest(request);
        ASSERT_TRUE(Pump([&] { return calls > 0 && Idle(); })) << "never answered";
        EXPECT_EQ(calls, 1);
        ASSERT_EQ(error, nullptr) << error->Message.value_or("");
        ASSERT_NE(reply, nullptr);
        EXPECT_TRUE(reply->IsSuccess);
        ASSERT_NE(reply->Data, nullptr);
        EXPECT_EQ(RecordModel::Dump(*reply->Data), RecordModel::Dump(*sample));
        EXPECT_EQ(server.RequestsTo(route).size(), before + 1) << "not asked at " << route;
    }
    template <class T>
    void ExpectReply(const std::string& route, const RecordModel::Ptr<T>& sample, const Send<T>& send) {
        ExpectReply<T>(route, route, sample, send);
    }
};

}  // namespace EndpointTables
