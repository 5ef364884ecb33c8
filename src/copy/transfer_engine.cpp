/*
 * Forwards each call to a Work object that the engine creates and owns, passing jobs in and
 * handing outcomes, counts and flush results back. No state is kept or checked on the way, so the
 * rules on threads and call order are those of Work.
 */
#include "transfer_engine.h"

#include "transfer_lane.h"
#include "transfer_work.h"

TransferEngine::TransferEngine(CopyOpening& fileSystem, Limits limits, Wake wake)
    : m_work(std::make_unique<Work>(fileSystem, limits, std::move(wake)))
{}

// Defaulted here, where transfer_work.h is included, because deleting the owned Work needs its
// complete type.
TransferEngine::~TransferEngine() = default;

bool TransferEngine::hasRoom() const
{
    return m_work->hasRoom();
}

void TransferEngine::submit(TransferJob job)
{
    m_work->submit(std::move(job));
}

int TransferEngine::copiesInFlight() const
{
    return m_work->copiesInFlight();
}

int TransferEngine::copyLimit() const
{
    return m_work->copyLimit();
}

void TransferEngine::wakeAt(int copies)
{
    m_work->wakeAt(copies);
}

QList<TransferOutcome> TransferEngine::takeOutcomes()
{
    return m_work->takeOutcomes();
}

bool TransferEngine::idle() const
{
    return m_work->idle();
}

qint64 TransferEngine::bytesInProgress() const
{
    return m_work->bytesInProgress();
}

qint64 TransferEngine::memoryInUse() const
{
    return m_work->budget().inUse();
}

void TransferEngine::stop()
{
    m_work->stop();
}

void TransferEngine::startFlush()
{
    m_work->startFlush();
}

bool TransferEngine::flushed() const
{
    return m_work->flushed();
}

QList<qint64> TransferEngine::unflushed() const
{
    return m_work->unflushed();
}
