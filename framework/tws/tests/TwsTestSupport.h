#pragma once

#include "framework/tws/EWrapper.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// Bytes of a string literal that holds NULs: Bytes("1\0" "6\0") is the four bytes 31 00 36 00.
template <std::size_t N>
std::vector<std::uint8_t> Bytes(const char (&literal)[N])
{
    return std::vector<std::uint8_t>(literal, literal + N - 1);
}

inline std::vector<std::uint8_t> Framed(const std::vector<std::uint8_t>& body)
{
    std::vector<std::uint8_t> out(4 + body.size());
    const auto size = static_cast<std::uint32_t>(body.size());
    for (int i = 0; i < 4; ++i) {
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (24 - 8 * i));
    }
    std::copy(body.begin(), body.end(), out.begin() + 4);
    return out;
}

// An EWrapper that writes every callback as one line of text, for comparing whole sequences.
class CRecordingWrapper : public EWrapper {
public:
    std::vector<std::string> calls;
    std::vector<ContractDetails> details;
    // Runs at every callback (tests check the calling thread with it).
    std::function<void()> onEveryCall;

    void tickPrice(TickerId id, TickType field, double price, int canAutoExecute) override
    {
        Add() << "tickPrice " << id << " " << field << " " << price << " " << canAutoExecute;
    }
    void tickSize(TickerId id, TickType field, int size) override
    {
        Add() << "tickSize " << id << " " << field << " " << size;
    }
    void error(int id, int code, const std::string& text) override
    {
        Add() << "error " << id << " " << code << " " << text;
    }
    void winError(const std::string& text, int lastError) override
    {
        Add() << "winError " << text << " " << lastError;
    }
    void connectionClosed() override { Add() << "connectionClosed"; }
    void nextValidId(OrderId id) override { Add() << "nextValidId " << id; }
    void managedAccounts(const std::string& accounts) override { Add() << "managedAccounts " << accounts; }
    void contractDetails(int reqId, const ContractDetails& d) override
    {
        details.push_back(d);
        Add() << "contractDetails " << reqId << " " << d.contract.symbol;
    }
    void contractDetailsEnd(int reqId) override { Add() << "contractDetailsEnd " << reqId; }
    void historicalData(TickerId id, const std::string& date, double open, double high, double low, double close,
                        int volume, int barCount, double wap, int hasGaps) override
    {
        Add() << "historicalData " << id << " " << date << " " << open << " " << high << " " << low << " " << close
              << " " << volume << " " << barCount << " " << wap << " " << hasGaps;
    }

private:
    // Appends a line when the returned stream goes out of scope.
    struct Line {
        std::vector<std::string>& target;
        std::ostringstream text;
        ~Line() { target.push_back(text.str()); }
        template <class T>
        Line& operator<<(const T& value)
        {
            text << value;
            return *this;
        }
    };
    Line Add()
    {
        if (onEveryCall) {
            onEveryCall();
        }
        return Line{calls, {}};
    }
};
