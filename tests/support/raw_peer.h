#pragma once

#include <string>

class TcpSocket;

// The other computer of a network match played by hand: the test writes
// and reads the raw bytes of the connection.
namespace RawPeer
{
    // A 32-bit big-endian word.
    std::string Word(unsigned int value);

    // A framed message: channel, type id, size and payload, all as given,
    // so that a test can send sizes that do not match their payload.
    std::string Message(int channel, unsigned int typeId, int size, const std::string& payload);

    // Reads exactly `length` bytes; false when they do not all arrive
    // within the wait (a lost or silent connection).
    bool Receive(TcpSocket* socket, int length, std::string& bytes, int waitMs = 2000);

    // Reads whatever arrives until the connection stays quiet for the wait.
    std::string Drain(TcpSocket* socket, int quietMs = 200);
}

// Type ids of the records as they travel, from the table of the protocol.
namespace WireId
{
    const unsigned int END_TURN = 0x6A10C0BB;
    const unsigned int CREATE_UNIT = 0xCC515AEB;
    const unsigned int DESTROY_UNIT = 0x0647B36D;
    const unsigned int MOVE_UNIT = 0xEA09A79E;
    const unsigned int WAIT = 0x59C16642;
    const unsigned int CHAT_SAY = 0x25256C59;
}
