/*
 * Collects the transfers of one user action that may be nested. begin and end count the nesting
 * depth, and add records each part either as a running future or with an outcome already known.
 * finish waits for the parts in the order they were added and reports the first failure, along
 * with which part names were sent and which failed.
 */
#include "keyboard/DeviceAction.h"

void DeviceAction::begin(const QString& actionName)
{
    // Only the outermost begin sets the name and drops the old parts. A nested begin only deepens
    // the count, so its parts join the outer action.
    if (depth++ == 0) {
        name = actionName;
        parts.clear();
    }
}

bool DeviceAction::end()
{
    // An end without a matching begin returns false and leaves depth at 0.
    if (depth == 0)
        return false;
    return --depth == 0;
}

void DeviceAction::add(const QString& part, const QFuture<int>& transfer)
{
    parts.append(Part{part, transfer, TransferFailure::None, true});
}

void DeviceAction::add(const QString& part, TransferFailure outcome)
{
    parts.append(Part{part, QFuture<int>(), outcome, false});
}

DeviceAction::Outcome DeviceAction::finish()
{
    Outcome outcome;
    outcome.action = name;
    outcome.transfers = parts.size();
    QStringList& failed = outcome.failed;
    for (Part& p : parts) {
        TransferFailure why = p.known;
        if (p.pending) {
            p.transfer.waitForFinished();
            // A future that finished without a result counts as NoAnswer.
            why = p.transfer.resultCount() > 0 ? TransferFailure(p.transfer.result()) : TransferFailure::NoAnswer;
        }
        if (why != TransferFailure::None && outcome.ok) {
            outcome.ok = false;
            outcome.part = p.name;
            outcome.reason = why;
        }
        if (why != TransferFailure::None && !failed.contains(p.name))
            failed.append(p.name);
        else if (why == TransferFailure::None && !outcome.sent.contains(p.name))
            outcome.sent.append(p.name);
    }
    // A name that failed for any of its transfers is taken out of `sent`, even if an earlier
    // transfer of that name succeeded.
    for (const QString& part : failed)
        outcome.sent.removeAll(part);
    parts.clear();
    // Depth is reset as well, so a finish called inside a nested action also ends the outer
    // levels.
    depth = 0;
    return outcome;
}
