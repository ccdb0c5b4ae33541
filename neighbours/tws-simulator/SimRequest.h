#pragma once

#include "neighbours/tws-simulator/SimContract.h"

#include <cstddef>
#include <string>
#include <vector>

// One request a client sent, as the simulator read it and keeps it in its record.
struct SimRequest {
    int connection = 0;        // 1 for the first client of the run, and so on
    int messageId = 0;
    std::string name;          // "REQ_MKT_DATA", ...; "UNKNOWN" for ids we do not read
    std::vector<std::string> fields;  // every field as sent, the id included
    bool malformed = false;    // fields missing or not numbers where numbers belong
    bool beforeNextValidId = false;  // came before the simulator gave the next valid id (dropped)
    std::size_t skippedBytes = 0;    // frame bytes passed over unread (an unknown or over-long frame)
    std::size_t fieldsLeftOut = 0;   // fields the record did not keep (it keeps a bounded part)

    int id = 0;                // ticker or request id; client id for START_API
    SimContract contract;
    std::string endDateTime;   // history only
    std::string duration;
    std::string barSize;
    std::string whatToShow;
    int useRTH = 0;
    int formatDate = 1;
};
