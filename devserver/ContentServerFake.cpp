#include "devserver/ContentServerFake.h"

#include "records/events/ContentRecords.h"
#include "devserver/FakeCodec.h"
#include "devserver/ZipFixtures.h"

namespace Dice::Testing {

ContentServerFake::ContentServerFake(LoopbackGameServer& server, Next next)
    : _server(server), _next(std::move(next)), _package(BuildZip({{FileName, FileText}})) {
    server.SetHandler([this](const RecordedRequest& request) { return Handle(request); });
}

void ContentServerFake::SetPackage(Package behaviour) {
    std::lock_guard<std::mutex> guard(_lock);
    _behaviour = behaviour;
}

std::string ContentServerFake::PackageRoute() const { return std::string("packages/") + ItemName + ".zip"; }

ScriptedReply ContentServerFake::Handle(const RecordedRequest& request) {
    const std::string route = request.Route();
    if (route.rfind("content/", 0) == 0 && request.Method == "GET") {
        auto item = std::make_shared<Duvevoze::Common::ContentItem>();
        item->Item = ItemName;
        item->Url = _server.BaseUrl() + "/" + PackageRoute();
        item->TimeStamp = 1;
        auto manifest = std::make_shared<Duvevoze::Common::GetContentResponse>();
        manifest->Version = Version;
        manifest->Content = RecordModel::MakeList<RecordModel::Ptr<Duvevoze::Common::ContentItem>>({item});
        return DataReply(manifest);
    }
    if (route == PackageRoute()) {
        std::lock_guard<std::mutex> guard(_lock);
        switch (_behaviour) {
            case Package::Failed:
                return ScriptedReply::Empty(500);
            case Package::Stalled:
                return ScriptedReply::Stalled();
            case Package::Truncated:
            case Package::Whole: {
                Bytes body = _package;
                if (_behaviour == Package::Truncated) body.resize(body.size() / 2);
                ScriptedReply reply = ScriptedReply::Envelope(body);
                reply.ContentType = "application/zip";
                reply.ScrambleIfEncrypted = false;
                return reply;
            }
        }
    }
    return _next ? _next(request) : ScriptedReply::Empty(404);
}

}  // namespace Dice::Testing
