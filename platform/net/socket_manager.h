// The one game connection: name look-up off the frame loop, asynchronous connect,
// sending, framing, and delivery of received messages and socket errors.
// Sockets are non-blocking and polled in the director's Socket phase, so every callback
// runs on the frame loop.
//
// Frame: 32-bit little-endian payload length, then the payload (16-bit message id and
// fields). A length below 2 or above kMaxFrame is a protocol error that closes the
// connection and is reported as a socket error; it is checked as soon as the header is in.
//
// A hostile or flooding server cannot stall a frame or grow memory: one poll reads at
// most kMaxReadPerPoll bytes, stops reading while a frame's worth is already waiting,
// hands messages to the handlers until the frame's delivery budget of work time is spent
// (the rest wait for the next frame, in order), and gives buffer memory back once a
// burst has drained. The socket is read only when a zero-timeout readiness check says
// it is readable, so an idle connection costs no read call per frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/byte_array.h"
#include "platform/net/host_resolver.h"

namespace plat {

enum SocketErrorCode : int {
    SOCKET_CLOSED_BY_PEER = 1,
    SOCKET_READ_FAILED = 2,
    SOCKET_WRITE_FAILED = 3,
    SOCKET_PROTOCOL_ERROR = 4,
};

class SocketManager {
public:
    static constexpr size_t kMaxFrame = 1u << 20;
    // A connect that has not finished after this much frame time fails.
    static constexpr double kConnectTimeoutMs = 10000;
    // A name look-up counts against the same limit.
    static constexpr size_t kMaxReadPerPoll = 256u << 10;
    // Buffers above this capacity are given back when they empty.
    static constexpr size_t kKeepCapacity = 64u << 10;

    using ConnectCallback = std::function<void(bool ok)>;
    using MessageHandler = std::function<void(ByteArray& msg)>;
    using ErrorHandler = std::function<void(int code)>;

    // Settings of the connection's per-frame work.
    struct Settings {
        // Work time (Clock::workMillis) one frame may spend handing messages over; at
        // least one message is handed over per frame, so a backlog always moves.
        double deliverBudgetMs = 4.0;
    };

    static SocketManager& instance();
    Settings& settings() { return mSettings; }

    // Closes any current socket first (silently). The callback runs on a later frame; a
    // host that does not resolve, or a look-up still pending at the time-out, fails it.
    void startSocketAsync(const std::string& host, int port, ConnectCallback callback);
    // Closes without any event; a pending connect callback is dropped.
    void stopSocket();
    bool isConnected() const { return mState == State::Open; }
    bool isConnecting() const { return mState == State::Resolving || mState == State::Connecting; }

    // Frames and queues one message; dropped while no connection is open.
    bool sendPacket(const ByteArray& message);

    // Native events 4 (message) and 3 (socket error).
    void setMessageHandler(MessageHandler h) { mOnMessage = std::move(h); }
    void setErrorHandler(ErrorHandler h) { mOnError = std::move(h); }
    // The native net client sees every message first and answers whether the scripts
    // receive it too (it keeps world messages to itself unless asked to forward them).
    using NativeReader = std::function<bool(const ByteArray& msg)>;
    void setNativeReader(NativeReader r) { mNativeReader = std::move(r); }

    // Look-ups go through this; an empty one restores the resolver thread.
    void setResolver(HostResolver r) { mResolver = std::move(r); }

    // One step of the connection: connect completion, flush, receive, deliver.
    void poll();
    // Adds poll() to the director's Socket phase (again after a director reset).
    void attachToDirector();

    // Counters for tests and benchmarks.
    size_t packetsSent() const { return mPacketsSent; }
    // Received bytes not handed to the handlers yet.
    size_t bufferedInput() const { return mIn.size() - mInPos; }
    // Bytes held by the receive and send buffers (their capacity).
    size_t bufferedCapacity() const { return mIn.capacity() + mOut.capacity(); }
    // The largest receive buffer capacity since the last connect.
    size_t peakInputCapacity() const { return mInPeak; }
    // Read calls made since the last connect (the readiness check keeps idle frames out).
    size_t readCalls() const { return mReadCalls; }

private:
    enum class State { Closed, Resolving, Connecting, Failed, Open };
    SocketManager() = default;
    void closeFd();
    void fail(int code);
    void pollResolve();
    void beginConnect(const sockaddr_in& address);
    void pollConnect();
    void flush();
    void receive();
    bool frameHeadersValid();
    size_t bytesWanted() const;
    void deliverFrames();
    void keepDeliveredFrame();
    void compactInput();
    bool frameReady() const;
    bool readable() const;

    int mFd = -1;
    State mState = State::Closed;
    ConnectCallback mConnectCb;
    double mConnectStarted = 0;
    HostResolver mResolver;
    std::shared_ptr<Resolution> mResolution;
    int mPort = 0;
    std::string mHost;
    std::vector<uint8_t> mOut, mIn;
    size_t mOutPos = 0, mInPos = 0;
    // The first frame header not yet checked, as an offset into mIn.
    size_t mCheckedTo = 0;
    // The peer closed or a read failed: deliver what is complete, then report it.
    int mPendingClose = 0;
    size_t mInPeak = 0;
    MessageHandler mOnMessage;
    // Each frame is handed on in this array, which reads it where it lies in mIn; a frame
    // delivered while another is gets a copy of its own.
    ByteArray mDeliverRoom;
    bool mDelivering = false;
    ErrorHandler mOnError;
    NativeReader mNativeReader;
    uint64_t mGeneration = 0;
    int mHookId = 0;
    size_t mPacketsSent = 0;
    size_t mReadCalls = 0;
    Settings mSettings;
};

}  // namespace plat
