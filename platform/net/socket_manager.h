// The one game connection: asynchronous connect, the shared send buffer, framing, and
// delivery of received messages and socket errors. Sockets are non-blocking and polled
// in the director's Socket phase, so every callback runs on the frame loop.
//
// Frame: 32-bit little-endian payload length, then the payload (16-bit message id and
// fields). A length below 2 or above kMaxFrame is a protocol error that closes the
// connection and is reported as a socket error.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/byte_array.h"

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

    using ConnectCallback = std::function<void(bool ok)>;
    using MessageHandler = std::function<void(ByteArray& msg)>;
    using ErrorHandler = std::function<void(int code)>;

    static SocketManager& instance();

    // Closes any current socket first (silently). The callback runs on a later frame.
    void startSocketAsync(const std::string& host, int port, ConnectCallback callback);
    // Closes without any event; a pending connect callback is dropped.
    void stopSocket();
    bool isConnected() const { return mState == State::Open; }
    bool isConnecting() const { return mState == State::Connecting; }

    ByteArray& getSendByteArray() { return mSend; }
    // Frames and queues the send buffer; dropped while no connection is open.
    bool sendPacket();

    // Native events 4 (message) and 3 (socket error).
    void setMessageHandler(MessageHandler h) { mOnMessage = std::move(h); }
    void setErrorHandler(ErrorHandler h) { mOnError = std::move(h); }
    // The native net client sees every message first and answers whether the scripts
    // receive it too (it keeps world messages to itself unless asked to forward them).
    using NativeReader = std::function<bool(const ByteArray& msg)>;
    void setNativeReader(NativeReader r) { mNativeReader = std::move(r); }

    // One step of the connection: connect completion, flush, receive, deliver.
    void poll();
    // Adds poll() to the director's Socket phase (again after a director reset).
    void attachToDirector();

    // Counters for tests and benchmarks.
    size_t packetsSent() const { return mPacketsSent; }

private:
    enum class State { Closed, Connecting, Failed, Open };
    SocketManager() = default;
    void closeFd();
    void fail(int code);
    void pollConnect();
    void flush();
    void receive();
    void deliverFrames();

    int mFd = -1;
    State mState = State::Closed;
    ConnectCallback mConnectCb;
    double mConnectStarted = 0;
    ByteArray mSend;
    std::vector<uint8_t> mOut, mIn;
    size_t mInPos = 0;
    MessageHandler mOnMessage;
    ErrorHandler mOnError;
    NativeReader mNativeReader;
    uint64_t mGeneration = 0;
    int mHookId = 0;
    size_t mPacketsSent = 0;
};

}  // namespace plat
