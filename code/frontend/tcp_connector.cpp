/*
 * Polls a connect started in the constructor: each Step looks once at the socket, settles on
 * CONNECTED or FAILED at most once and then keeps returning that result, dropping the socket on
 * failure.
 */
#include "frontend/tcp_connector.h"

TcpConnector::TcpConnector(const IPaddress& address, int timeOutMs, NetworkClock clock)
    : mSocket(TcpSocket::Connect(address)), mResult(CONNECTING), mClock(std::move(clock)), mStartTicks(mClock()),
      mTimeOutMs(timeOutMs)
{
    Step();
}

TcpConnector::Result TcpConnector::Step()
{
    if (mResult != CONNECTING)
        return mResult;
    const TcpSocket::ConnectState state = mSocket ? mSocket->GetConnectState() : TcpSocket::FAILED;
    if (state == TcpSocket::CONNECTED)
        mResult = CONNECTED;
    else if (state == TcpSocket::FAILED || mClock() - mStartTicks >= static_cast<Uint32>(mTimeOutMs))
        mResult = FAILED;
    if (mResult == FAILED)
        mSocket.reset();
    return mResult;
}

std::unique_ptr<TcpSocket> TcpConnector::TakeSocket()
{
    return std::move(mSocket);
}
