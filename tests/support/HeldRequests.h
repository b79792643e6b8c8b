#pragma once
// Requests a test holds and answers by hand. The test's network service
// pushes every request it is given into `requests`; the test takes the oldest
// one to a route and answers it with data or with a server error, in the order
// it chooses. Header-only, like QuietWorld.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>

#include "records/envelope/Error.h"
#include "records/envelope/Response.h"
#include "services/net/NetworkRequest.h"

namespace DiceTests {

struct HeldRequests {
    std::deque<std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>> requests;

    // The oldest held request to `route`, taken (a test failure when there is none).
    std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> Take(const std::string& route) {
        const auto found = std::find_if(requests.begin(), requests.end(), [&](const auto& r) { return r->MethodName == route; });
        if (found == requests.end()) {
            ADD_FAILURE() << "no request to " << route;
            return nullptr;
        }
        auto request = *found;
        requests.erase(found);
        return request;
    }
    int RequestsTo(const std::string& route) const {
        return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const auto& r) { return r->MethodName == route; }));
    }
    template <class T>
    void Answer(const std::string& route, std::shared_ptr<T> data) {
        auto request = Take(route);
        if (!request) return;
        auto reply = std::make_shared<Duvevoze::Common::Response<T>>();
        reply->Data = std::move(data);
        request->CompletionHandler()(reply);
    }
    void Fail(const std::string& route, int code = 500) {
        auto request = Take(route);
        if (!request) return;
        auto reply = std::make_shared<Duvevoze::Common::Response<>>();
        reply->Error = std::make_shared<Duvevoze::Common::Error>(code, std::string("Server error"),
                                                                 Duvevoze::Common::HttpStatusCode{500});
        request->CompletionHandler()(reply);
    }
};

}  // namespace DiceTests
