// HTTP requests of the ad and usage-report clients, carried out on one worker thread over
// libcurl's multi interface; each answer is handed to a callback on the main thread.
//
// Threads: the worker thread owns the multi handle and every transfer; the main thread only
// queues requests (under mutex_) and runs the callbacks, which reach it as queued calls on
// context_, a main-thread object. The destructor stops the thread and drops what has not
// been answered: no callback runs after it.
#pragma once

#include <QImage>

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QObject;

namespace ads {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;
    std::string body;
    std::chrono::milliseconds timeout{std::chrono::seconds(10)};
    // A longer body is given up as no answer.
    std::size_t maxBodyBytes = 1024 * 1024;
    // Decode the body as an image on the worker thread.
    bool decodeImage = false;
};

struct HttpResponse {
    // 0 when there was no answer (no connection, time-out, body too long, bad URL).
    long status = 0;
    std::string body;
    // The decoded body when an image was asked for and the body is one.
    QImage image;
};

class HttpWorker {
public:
    using Callback = std::function<void(HttpResponse)>;

    // Must be made on the main thread, which then runs the callbacks.
    HttpWorker();
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Returns at once; the callback runs later on the main thread, never inside this call.
    void submit(HttpRequest request, Callback done);

private:
    struct Pending {
        HttpRequest request;
        Callback done;
    };
    struct Transfer;

    void run(std::stop_token stop);
    void start(Pending pending);
    void finish(Transfer* transfer, bool completed);

    void* multi_; // CURLM*, used by the worker thread only (and curl_multi_wakeup)
    std::unique_ptr<QObject> context_;
    std::mutex mutex_;
    std::deque<Pending> incoming_; // guarded by mutex_
    std::vector<std::unique_ptr<Transfer>> transfers_; // worker thread only
    std::jthread thread_;
};

} // namespace ads
