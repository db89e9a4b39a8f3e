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
    return valid() ? WithCrc(head()) : QByteArray();
}
