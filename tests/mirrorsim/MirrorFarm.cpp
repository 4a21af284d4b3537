#include "mirrorsim/MirrorFarm.h"

#include <algorithm>
#include <cctype>

#include "download/DownloadTypes.h"
#include "download/Md5.h"

namespace lm::test {

bool MirrorFarm::Start(const std::string& payload, Json config, std::string* error) {
    const auto folder = dir_.Path();
    WriteFileText(folder / "payload.bin", payload);
    if (!config.contains("file"))
        config["file"] = (folder / "payload.bin").string();
    if (!config.contains("name"))
        config["name"] = name_;
    if (!config.contains("max_seconds"))
        config["max_seconds"] = 180;
    name_ = config["name"].get<std::string>();
    const std::string line = sim_.Start(config);
    if (line == "READY")
        return true;
    if (error)
        *error = "simulator said: " + line;
    sim_.Stop();
    return false;
}

std::string MirrorFarm::UrlOf(const std::string& address) const {
    const int port = PortOf(address);
    std::string host = address;
    if (port != 80 && port != 0)
        host += ":" + std::to_string(port);
    return "http://" + host + "/download/" + name_;
}

std::vector<SimRequest> MirrorFarm::Requests() {
    sim_.Stop();
    std::vector<SimRequest> requests;
    for (const Json& entry : sim_.LogLines()) {
        SimRequest request;
        request.mirror = entry.value("mirror", "");
        request.port = entry.value("port", 0);
        request.method = entry.value("method", "");
        request.path = entry.value("path", "");
        if (entry.contains("range") && entry["range"].is_string())
            request.range = entry["range"].get<std::string>();
        request.status = entry.value("status", 0);
        request.bytes = entry.value("bytes", static_cast<int64_t>(0));
        request.complete = entry.value("complete", false);
        requests.push_back(request);
    }
    return requests;
}

std::string ManifestFor(const std::string& payload, const std::vector<std::string>& urls, bool lowerCase) {
    auto digest = [&](size_t offset, size_t length) {
        std::string hex = Md5HexOfBuffer(payload.data() + offset, length);
        if (lowerCase) {
            for (char& c : hex)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return hex;
    };
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<download size=\"" +
                       std::to_string(payload.size()) +
                       "\" name=\"lumetra/LumetraPC_full.exe\" version=\"1\">\n";
    text += "\t<url size=\"" + std::to_string(urls.size()) + "\">\n";
    for (size_t i = 0; i < urls.size(); ++i) {
        text += "\t\t<item_" + std::to_string(i) + " value=\"" + urls[i] + "\"/>\n";
    }
    text += "\t</url>\n";
    const size_t segments = (payload.size() + kSegmentSize - 1) / kSegmentSize;
    text += "\t<hash size=\"" + std::to_string(segments + 1) + "\">\n";
    text += "\t\t<item_0 value=\"" + digest(0, payload.size()) + "\"/>\n";
    for (size_t i = 0; i < segments; ++i) {
        const size_t offset = i * kSegmentSize;
        text += "\t\t<item_" + std::to_string(i + 1) + " value=\"" +
                digest(offset, std::min<size_t>(kSegmentSize, payload.size() - offset)) + "\"/>\n";
    }
    text += "\t</hash>\n</download>\n";
    return text;
}

}  // namespace lm::test
