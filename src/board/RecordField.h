#pragma once

namespace capy {

/// One stored field of a level record: its name in the asset and the member that holds it. Each
/// record lists its fields once, in stored order, in a `StoredFields` function beside it; the
/// level loader reads and writes every record from those lists alone.
template <class Record, class Value>
struct RecordField {
    const char* name;
    Value Record::*member;
    /// Written one entry (an array's) or one field (a record's) a line; otherwise on one line.
    bool ownLines = false;
};

// Spelled out for compilers without deduction for aggregates (clang 14 builds the fuzz targets).
template <class Record, class Value>
RecordField(const char*, Value Record::*) -> RecordField<Record, Value>;
template <class Record, class Value>
RecordField(const char*, Value Record::*, bool) -> RecordField<Record, Value>;

} // namespace capy
