#pragma once

#include "neighbours/tws-simulator/SimMessageWriter.h"
#include "neighbours/tws-simulator/SimRandomWalk.h"
#include "neighbours/tws-simulator/SimRequest.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CSimShared;
struct SimAction;
struct SimRule;

// One client connection of the simulator, apart from its socket: it reads the handshake in
// either form, answers the requests (by the script's rules, or by default with a random walk,
// synthetic contract details and synthetic history), records every request, and runs timed
// actions. The socket edge feeds it bytes and the time, sends its output, and ends the
// connection once it is closed.
//
// Output is bounded: once kOutputLimit bytes wait to be sent, the session reads no further
// request and skips random-walk steps until the edge has taken the output, so a client that
// does not read cannot make it build answers without end. Frames it does not read, and frames
// longer than any request it reads, are passed over by their length as they arrive.
class CSimSession {
public:
    // Output waiting to be sent beyond which no request is read (one answer may go past it).
    static constexpr std::size_t kOutputLimit = 1 << 20;
    // The longest frame read as a request; a longer one is recorded and skipped.
    static constexpr std::uint32_t kMaxReadFrame = 64 * 1024;

    CSimSession(CSimShared& shared, int connection, std::int64_t nowMs);

    void Receive(const std::uint8_t* data, std::size_t size, std::int64_t nowMs);
    // Runs the actions and random-walk steps that are due, and the requests held back while
    // the output was full.
    void Tick(std::int64_t nowMs);
    // The earliest time Tick has something to do; INT64_MAX when nothing waits.
    std::int64_t GetNextDue() const;
    // Requests were held back by a full output that has since been taken: Tick at once.
    bool HasHeldRequests() const { return m_held && m_output.size() < kOutputLimit; }
    // False while requests are held back: the edge then leaves the client's bytes in the socket.
    bool WantsInput() const { return !m_held && m_phase != Phase::closed; }
    std::size_t GetBufferedInput() const { return m_input.size(); }

    std::vector<std::uint8_t>& GetOutput() { return m_output; }
    // Send what is in the output, then end the connection.
    bool IsClosed() const { return m_phase == Phase::closed; }
    // The client has started the API and been greeted.
    bool IsStarted() const { return m_phase == Phase::open; }
    void Drop() { m_phase = Phase::closed; }

    int GetConnection() const { return m_connection; }
    int GetAnsweredVersion() const { return m_version; }
    bool IsLegacy() const { return !m_framed; }

private:
    enum class Phase { hello, start, clientId, open, closed };

    // The request, its bars so far, and who it is for, shared by the actions of one rule run.
    struct Context {
        std::string trigger;
        int reqId = -1;
        SimRequest request;
        std::vector<SimBar> bars;
    };
    struct Pending {
        std::int64_t due;
        std::uint64_t sequence;
        const SimAction* action;  // in the script or m_actions, both outlive it
        std::shared_ptr<Context> context;
    };
    struct Subscription {
        SimContract contract;
        std::optional<CSimRandomWalk> walk;
        std::int64_t nextStep = 0;
    };

    void Process();
    bool ReadHello();
    bool ReadFramedHello();
    bool ReadLegacyHello();
    bool ReadMessage();
    bool ReadFrame();
    void SkipFrame(const std::string& id, std::uint32_t length, bool tooLong);
    bool ReadClientId();
    void Consume(std::size_t count);
    void Handle(SimRequest& request);
    void Greet();
    void Record(SimRequest& request);

    void Subscribe(const SimRequest& request);
    void Cancel(const std::string& trigger, int id);
    void Answer(const std::string& trigger, const SimRequest& request);
    void RunRule(const SimRule& rule, const std::shared_ptr<Context>& context);
    void Schedule(std::int64_t due, const SimAction* action, const std::shared_ptr<Context>& context);
    void RunDue();
    void Run(const SimAction& action, Context& context);
    void RunDefault(Context& context);
    void RunTick(const SimAction& action, const Context& context);
    void RunDetails(const SimAction& action, const Context& context);
    void StartWalk(int tickerId);
    void StepWalks();
    void SendTicks(int tickerId, const std::vector<SimTick>& ticks);
    // Contracts of the simulator's table, or one made from the request.
    void AnswerContractDetails(int reqId, const SimContract& contract);
    static bool IsEmptyContract(const SimContract& contract);
    static SimDetails DefaultDetails(const SimContract& contract);

    CSimShared& m_shared;
    const int m_connection;
    Phase m_phase = Phase::hello;
    bool m_framed = true;
    int m_version = 0;
    int m_clientVersion = 0;
    CSimMessageWriter m_writer{0, true, 0};
    bool m_nextIdSent = false;
    std::int64_t m_now;
    std::vector<std::uint8_t> m_input;
    std::size_t m_skip = 0;  // bytes of a skipped frame still to come
    bool m_held = false;     // requests wait in m_input for the output to be taken
    std::vector<std::uint8_t> m_output;
    std::vector<Pending> m_pending;
    std::uint64_t m_sequence = 0;
    std::map<int, Subscription> m_subscriptions;
    std::vector<std::unique_ptr<SimAction>> m_actions;  // the simulator's own, not the script's
};
