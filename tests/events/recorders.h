#pragma once

#include "event_system/event_listener.h"
#include "test_records.h"

#include <string>
#include <vector>

// A receiving object that writes every record it gets into a shared log,
// so that tests can see who got what, in which order.
class Recorder : public EventListener<Recorder>
{
public:
    Recorder(std::vector<std::string>* log, const std::string& name) : mLog(log), mName(name) {}

    void ReceiveEvent(const TestRecord::Number& record)
    {
        mLog->push_back(mName + " Number " + std::to_string(record.mValue) + " " + std::to_string(record.mSecond));
    }

    void ReceiveEvent(const TestRecord::Other& record)
    {
        mLog->push_back(mName + " Other " + std::to_string(record.mValue));
    }

    void ReceiveEvent(const TestRecord::Empty&) { mLog->push_back(mName + " Empty"); }

private:
    std::vector<std::string>* mLog;
    std::string mName;
};

// A registration seen from the queue's side: it keeps the raw payloads that
// the queue hands it, and where they were.
class RawSpy : public SingleEventListenerBase
{
public:
    explicit RawSpy(int typeId) : SingleEventListenerBase(typeId) {}

    void ReceiveRawEvent(const char* rawData, int rawDataSize) override
    {
        mPayloads.push_back(std::string(rawData, rawDataSize));
        mAddresses.push_back(rawData);
    }

    std::vector<std::string> mPayloads;
    std::vector<const char*> mAddresses;
};
