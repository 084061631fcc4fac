/*
 * Performs HTTP GETs on one curl multi handle, a little in each frame. Get only queues a transfer;
 * the frame callback runs Step, which starts waiting transfers, lets libcurl move the active ones
 * on, turns completed ones into responses and then runs their callbacks. While a transfer is
 * active, libcurl holds raw pointers into its Transfer object, so that object must stay at one
 * address and leave the multi handle before it is destroyed.
 */
#include "engine/http/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <iterator>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/http/http_queue.h"
#include "engine/runtime.h"

namespace engine {
namespace {

// curl_global_init has to precede the other libcurl calls, so the constructor comes here first;
// the flag keeps further clients from repeating it.
void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Owns the curl handle and header list of one request and receives what libcurl writes. Copying is
// barred because two copies would free the same handles.
struct Transfer : HttpTransfer {
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string body;
  std::map<std::string, std::string, std::less<>> headers;
  char errorText[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    // The easy handle goes first, as it still refers to the header list. Both may be null: a
    // request that never started has neither.
    if (easy != nullptr) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
  }
};

// Taking fewer bytes than offered makes libcurl stop the transfer at once.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* opaque) {
  Transfer& transfer = *static_cast<Transfer*>(opaque);
  const std::size_t length = size * count;
  // The body never exceeds the bound, so the subtraction cannot wrap. With a bound of 100 and 90
  // bytes held, a chunk of 10 is taken and one of 11 stops the transfer.
  if (length > transfer.request.maxBodyBytes - transfer.body.size()) {
    transfer.tooLarge = true;
    return 0;
  }
  transfer.body.append(data, length);
  return length;
}

// One header line of the answer. A status line starts a new answer (after a redirect or a
// "100 Continue"), whose headers replace those before.
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* transferPointer) {
  auto& transfer = *static_cast<Transfer*>(transferPointer);
  const std::string_view line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    transfer.headers.clear();
    return size * count;
  }
  const std::size_t colon = line.find(':');
  // The blank line that ends the headers has no colon. It is still reported as fully taken, since
  // a smaller count would abort the transfer.
  if (colon == std::string_view::npos) return size * count;
  std::string name(line.substr(0, colon));
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string_view value = line.substr(colon + 1);
  const auto first = value.find_first_not_of(" \t");
  const auto last = value.find_last_not_of(" \t\r\n");
  // For a value of one space and a line end, first is 1 and last is npos, so the length wraps to
  // npos and the line end stays in; the filter below removes it.
  value = first == std::string_view::npos ? std::string_view{} : value.substr(first, last - first + 1);
  // Values are sent back (ETag in If-None-Match) and kept one per line: no control characters.
  std::string clean;
  std::copy_if(value.begin(), value.end(), std::back_inserter(clean),
               [](unsigned char c) { return c >= 0x20 || c == '\t'; });
  transfer.headers[name] = std::move(clean);
  return size * count;
}

// "scheme://host:port" of a URL, or the URL itself when it does not parse (it then fails alone).
std::string HostOf(const std::string& url) {
  CURLU* parsed = curl_url();
  std::string host = url;
  char* scheme = nullptr;
  char* name = nullptr;
  char* port = nullptr;
  // The default port is filled in, so an https URL without a port and one with :443 count as the
  // same host.
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &name, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
    host = std::string(scheme) + "://" + name + ":" + port;
  }
  // Pointers that were never filled are still null, which curl_free accepts, so a URL that fails
  // halfway needs no separate path.
  curl_free(scheme);
  curl_free(name);
  curl_free(port);
  curl_url_cleanup(parsed);
  return host;
}

// Status and headers are filled in for every outcome, but the body only when the transfer
// completed, so a partial body is never handed on.
HttpResponse MakeResponse(Transfer& transfer, CURLcode code) {
  HttpResponse response;
  response.headers = std::move(transfer.headers);
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  response.status = status;
  // This check comes before the others because a stop by AppendBody reaches here as a write error,
  // which would otherwise count as a ConnectionError.
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.result = HttpResult::TooLarge;
    response.error = "The answer is larger than " + std::to_string(transfer.request.maxBodyBytes) + " bytes";
    return response;
  }
  if (code == CURLE_OK) {
    response.body = std::move(transfer.body);
    // libcurl reports CURLE_OK for an answer such as 404 too, so the status decides.
    if (status >= 400) {
      response.result = HttpResult::ProtocolError;
      response.error = "HTTP error " + std::to_string(status);
    } else {
      response.result = HttpResult::Success;
    }
    return response;
  }
  response.result = code == CURLE_OPERATION_TIMEDOUT ? HttpResult::TimedOut : HttpResult::ConnectionError;
  // libcurl does not fill the error buffer for every failure; the general text of the code stands
  // in then.
  response.error = transfer.errorText[0] != '\0' ? std::string(transfer.errorText) : curl_easy_strerror(code);
  return response;
}

}  // namespace

struct HttpClient::Impl {
  Impl(Runtime& runtimeRef, Options optionsValue)
      : runtime(runtimeRef), options(std::move(optionsValue)), multi(curl_multi_init()) {
    // The pool keeps to the same bound as the queue, so reused connections never exceed it.
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(std::max(1, options.maxPerHost)));
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    // Active transfers leave the multi handle before their easy handles are freed, and the multi
    // handle goes last. Queued and finished ones are not attached to it.
    for (auto& transfer : requests.active) Stop(*transfer);
    requests.active.clear();
    curl_multi_cleanup(multi);
  }

  void Step();
  void Start(std::unique_ptr<Transfer> transfer);
  void Stop(Transfer& transfer) const { curl_multi_remove_handle(multi, transfer.easy); }
  void CollectFinished();

  Runtime& runtime;
  Options options;
  CURLM* multi;
  int frameCallbackId = 0;
  HttpRequestId nextId = 1;
  HttpQueue<Transfer> requests;
};

// The order matters: dropping ownerless requests first frees their places for waiting ones, which
// then go out in this same frame. Callbacks come last, so a request they queue starts in a later
// frame. Deliver also runs with nothing active, since a transfer that failed in Start waits there
// for its callback.
void HttpClient::Impl::Step() {
  const auto stop = [this](Transfer& transfer) { Stop(transfer); };
  requests.DropDeadOwners(stop);
  requests.StartQueued(options.maxTransfers, options.maxPerHost,
                       [this](std::unique_ptr<Transfer> transfer) { Start(std::move(transfer)); });
  if (!requests.active.empty()) {
    int running = 0;
    curl_multi_perform(multi, &running);
    CollectFinished();
  }
  requests.Deliver(runtime);
}

// The queue has already given the transfer up, so each path must pass it on: to Activate, or to
// Finish with an error so that its callback still runs.
void HttpClient::Impl::Start(std::unique_ptr<Transfer> transfer) {
  transfer->easy = curl_easy_init();
  if (transfer->easy == nullptr) {
    requests.Finish(std::move(transfer), {HttpResult::ConnectionError, 0, {}, "Could not create the transfer"});
    return;
  }
  CURL* easy = transfer->easy;
  // At least 1 ms, because libcurl takes 0 as no time-out at all: 10 s become 10000, and 0 s
  // become 1.
  const auto timeoutMs = static_cast<long>(std::max(1.0, transfer->request.timeoutSeconds * 1000.0));
  curl_easy_setopt(easy, CURLOPT_URL, transfer->request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // No signals: the resolver's time-out must not raise SIGALRM in the app's threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Only web addresses: a URL from data must not read local files or reach other protocols.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  // An answer that announces a larger body is refused before any of it is read.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(std::min<std::size_t>(transfer->request.maxBodyBytes,
                                                                 std::numeric_limits<curl_off_t>::max())));
  curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
  // The pointer stays valid when the unique_ptr moves into the active list, since only ownership
  // moves and not the object.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReadHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  for (const auto& [name, value] : transfer->request.headers) {
    // curl_slist_append copies the text, so the temporary string may go.
    transfer->headerList = curl_slist_append(transfer->headerList, (name + ": " + value).c_str());
  }
  // The list itself is not copied; it must live as long as the transfer uses it, which is why
  // Transfer owns it.
  if (transfer->headerList != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    requests.Finish(std::move(transfer), {HttpResult::ConnectionError, 0, {}, "Could not start the transfer"});
    return;
  }
  requests.Activate(std::move(transfer));
}

void HttpClient::Impl::CollectFinished() {
  int remaining = 0;
  // One perform may complete several transfers, so the messages are read until none is left.
  while (CURLMsg* message = curl_multi_info_read(multi, &remaining)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto& active = requests.active;
    // Finish erases from the active list and invalidates its iterators, so each message searches
    // anew.
    const auto it = std::find_if(active.begin(), active.end(), [message](const std::unique_ptr<Transfer>& transfer) {
      return transfer->easy == message->easy_handle;
    });
    if (it == active.end()) continue;
    Stop(**it);
    HttpResponse response = MakeResponse(**it, message->data.result);
    // This only moves the transfer to the finished list. Its callback waits for Deliver and so
    // cannot change the active list during this loop.
    requests.Finish(it, std::move(response));
  }
}

HttpClient::HttpClient(Runtime& runtime) : HttpClient(runtime, Options{}) {}

HttpClient::HttpClient(Runtime& runtime, Options options) {
  // Must precede the making of Impl, whose initialiser already creates the multi handle.
  InitialiseCurlOnce();
  impl_ = std::make_unique<Impl>(runtime, std::move(options));
  // The callbacks hold this plain pointer, which stays valid until the destructor has removed
  // them.
  Impl* impl = impl_.get();
  impl_->frameCallbackId =
      runtime.AddFrameCallback([impl] { impl->Step(); }, [impl] { return impl->requests.FrameDueIn(); });
}

// The frame callback goes first, while Impl still exists; the member's destruction then stops the
// active transfers.
HttpClient::~HttpClient() { impl_->runtime.RemoveFrameCallback(impl_->frameCallbackId); }

HttpRequestId HttpClient::Get(HttpRequest request, HttpCallback done) {
  // Read before the request is moved away in the next statement.
  std::string host = HostOf(request.url);
  return impl_->requests.Add(impl_->nextId++, std::move(request), std::move(done), std::move(host));
}

void HttpClient::Cancel(HttpRequestId id) {
  // A finished request is only marked as cancelled, not erased, because a callback may call this
  // while Deliver walks that list.
  impl_->requests.Cancel(id, [this](Transfer& transfer) { impl_->Stop(transfer); });
}

// Needs no Stop: a waiting request has no curl handle yet.
bool HttpClient::CancelQueued(HttpRequestId id) { return impl_->requests.CancelQueued(id); }

// Callers send their own validators, and a 304 reaches them as a Success because it is below 400.
bool HttpClient::KeepsOwnCache() const { return false; }

// Finished requests awaiting their callbacks are not counted, so a callback no longer sees its own
// request here.
int HttpClient::PendingCount() const { return impl_->requests.PendingCount(); }

int HttpClient::InFlightCount() const { return impl_->requests.InFlightCount(); }

}  // namespace engine
