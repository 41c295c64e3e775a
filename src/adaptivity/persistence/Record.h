#pragma once
// Common base of the records a session files with LogRecord, so that one entry point can tell them
// apart by type.

namespace Tarvex::Persistence {

class Record {
public:
    virtual ~Record() = default;

protected:
    Record() = default;
    Record(const Record&) = default;
    Record(Record&&) = default;
    Record& operator=(const Record&) = default;
    Record& operator=(Record&&) = default;
};

}  // namespace Tarvex::Persistence
