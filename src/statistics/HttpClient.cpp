#include "statistics/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "system/CurlProxy.h"

namespace lm {

namespace {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MimeHandle = std::unique_ptr<curl_mime, MimeDeleter>;
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

EasyHandle NewEasyHandle() {
    // curl_global_init is not safe to race with itself; every thread passes here first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return EasyHandle(curl_easy_init());
}

// The answer body as it arrives, up to its cap.
struct BodySink {
    std::string text;
    size_t maxBytes = kMaxAnswerBytes;
    bool tooLarge = false;
};

size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t bytes = size * count;
    if (bytes > sink->maxBytes - sink->text.size()) {
        sink->tooLarge = true;
        return 0;  // a short count fails the transfer
    }
    try {
        sink->text.append(data, bytes);
        return bytes;
    } catch (...) {
        return 0;  // makes the transfer fail instead of throwing through C code
    }
}

// Options shared by both requests.
void ApplyCommon(CURL* curl, const std::string& url, const PostLimits& limits, BodySink* body,
                 char* errorBuffer) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    if (limits.connectTimeoutMs > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    // NB: never switch these off; the post carries the user's data and token.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits.caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, limits.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_SSL_OPTIONS, TlsOptions());
    ApplySystemProxy(curl, url);
    body->maxBytes = limits.maxAnswerBytes;
    // An announced length above the cap ends the transfer before the body comes.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxAnswerBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
}

HttpAnswer Perform(CURL* curl, BodySink&& body, const char* errorBuffer) {
    HttpAnswer answer;
    CURLcode code = curl_easy_perform(curl);
    if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        answer.error = "answer larger than " + std::to_string(body.maxBytes) + " bytes";
        return answer;
    }
    if (code != CURLE_OK) {
        answer.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        return answer;
    }
    answer.transferred = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    answer.body = std::move(body.text);
    return answer;
}

}  // namespace

long TlsOptions() {
    return static_cast<long>(CURLSSLOPT_REVOKE_BEST_EFFORT);
}

bool FitPostLimits(std::chrono::steady_clock::time_point deadline, PostLimits* limits) {
    const auto now = std::chrono::steady_clock::now();
    if (deadline <= now)
        return false;
    // Whole milliseconds left, kept within a long (a far deadline means no cut).
    const long long left = std::min<long long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count(), 24LL * 3600 * 1000);
    if (left <= 0)
        return false;
    // A total of 0 (no limit in libcurl) gets the time left as well.
    if (limits->totalTimeoutMs <= 0 || limits->totalTimeoutMs > left)
        limits->totalTimeoutMs = static_cast<long>(left);
    if (limits->connectTimeoutMs > 0)
        limits->connectTimeoutMs = std::min<long>(limits->connectTimeoutMs, static_cast<long>(left));
    return true;
}

HttpAnswer PostForm(const std::string& url, const std::vector<FormField>& fields, const PostLimits& limits) {
    HttpAnswer failed;
    EasyHandle curl = NewEasyHandle();
    if (!curl) {
        failed.error = "no transfer handle";
        return failed;
    }
    MimeHandle mime(curl_mime_init(curl.get()));
    if (!mime) {
        failed.error = "no form";
        return failed;
    }
    for (const FormField& field : fields) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        if (!part) {
            failed.error = "no form part";
            return failed;
        }
        curl_mime_name(part, field.name.c_str());
        curl_mime_data(part, field.value.data(), field.value.size());
        if (!field.fileName.empty()) {
            curl_mime_filename(part, field.fileName.c_str());
            curl_mime_type(part, "application/octet-stream");
        }
    }
    BodySink body;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    ApplyCommon(curl.get(), url, limits, &body, errorBuffer);
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime.get());
    return Perform(curl.get(), std::move(body), errorBuffer);
}

HttpAnswer PostBody(const std::string& url, const std::string& body, const std::vector<std::string>& headers,
                    const std::string& userAgent, const PostLimits& limits) {
    HttpAnswer failed;
    EasyHandle curl = NewEasyHandle();
    if (!curl) {
        failed.error = "no transfer handle";
        return failed;
    }
    HeaderList headerList;
    for (const std::string& header : headers) {
        curl_slist* grown = curl_slist_append(headerList.get(), header.c_str());
        if (!grown) {
            failed.error = "no header list";
            return failed;
        }
        headerList.release();
        headerList.reset(grown);
    }
    BodySink answerBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    ApplyCommon(curl.get(), url, limits, &answerBody, errorBuffer);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(curl.get(), CURLOPT_POST, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl.get(), CURLOPT_HEADER, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, userAgent.c_str());
    return Perform(curl.get(), std::move(answerBody), errorBuffer);
}

}  // namespace lm
