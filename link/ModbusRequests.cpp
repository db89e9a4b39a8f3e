/*
 * Turns each kind of request into bytes through the builders of Frames. A head() fills the shared
 * layout with its function code and fields, and frame() puts the CRC behind that head. HeadOf and
 * AddressOf visit whichever kind a ModbusRequest holds, so a kind added to the variant needs a
 * head() and an Address overload to compile.
 */
#include "ModbusRequests.h"

QByteArray RegisterRead::head() const {
    return RequestHead(station, function, start, count);
}

RequestFrame RegisterRead::frame() const {
    return WithCrc(head());
}

QByteArray WriteRegister::head() const {
    return RequestHead(station, FunctionCode::kWriteRegister, address, value);
}

RequestFrame WriteRegister::frame() const {
    return WithCrc(head());
}

QByteArray WriteCoil::head() const {
    return RequestHead(station, FunctionCode::kWriteCoil, address, on ? 0xFF00 : 0x0000);
}

RequestFrame WriteCoil::frame() const {
    return WithCrc(head());
}

QByteArray WriteRegisters::head() const {
    return valid() ? WriteRegistersHead(station, start, data) : QByteArray();
}

QByteArray WriteRegisters::frame() const {
    // Validity is asked again here because WithCrc would turn an empty head into the two bytes FF
    // FF instead of an empty frame.
    return valid() ? WithCrc(head()) : QByteArray();
}

// The number of values is not checked here: none, or more than 127, gives a write whose valid() is
// false and whose head() is empty.
WriteRegisters WriteRegisters::Of(std::uint8_t station, std::uint16_t start,
                                  const std::vector<std::uint16_t>& values) {
    WriteRegisters write{station, start, {}};
    write.data.reserve(qsizetype(2 * values.size()));
    for (const std::uint16_t value : values)
        write.data.append(char(value >> 8)).append(char(value & 0xFF));
    return write;
}

QByteArray HeadOf(const ModbusRequest& request) {
    return std::visit([](const auto& kind) { return kind.head(); }, request);
}

std::uint16_t AddressOf(const ModbusRequest& request) {
    struct Address {
        std::uint16_t operator()(const RegisterRead& read) const { return read.start; }
        std::uint16_t operator()(const WriteRegister& write) const { return write.address; }
        std::uint16_t operator()(const WriteCoil& write) const { return write.address; }
        std::uint16_t operator()(const WriteRegisters& write) const { return write.start; }
    };
    return std::visit(Address{}, request);
}
