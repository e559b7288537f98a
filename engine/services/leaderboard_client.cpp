/*
 * Carries answers from whatever thread produced them to signals on the main thread. Each answer is
 * stamped with a round number and queued by `deliver` under the lock; `process` empties the queue
 * and `raise` turns each answer into its signal. Abandoning starts a new round, which silences the
 * answers of earlier ones.
 */
#include "engine/services/leaderboard_client.hpp"

#include "engine/core/log.hpp"

namespace engine {

LeaderboardClient::LeaderboardClient(std::string name) : Node(std::move(name)) {
    set_pause_mode(PauseMode::Process);
    set_process(true);
}

// Clearing the inbox drops what has arrived, and the new number drops what is still on its way:
// after round 3 is abandoned, a late answer stamped 3 meets round 4 in `deliver` and is discarded.
void LeaderboardClient::abandon_pending() {
    std::lock_guard guard(lock_);
    ++round_;
    inbox_.clear();
}

std::uint64_t LeaderboardClient::current_round() const {
    std::lock_guard guard(lock_);
    return round_;
}

void LeaderboardClient::deliver(std::uint64_t round, Answer answer) {
    std::lock_guard guard(lock_);
    if (round == round_) inbox_.emplace_back(round, std::move(answer));
}

void LeaderboardClient::process(double) {
    std::vector<std::pair<std::uint64_t, Answer>> arrived;
    {
        // The lock must be free before handlers run: one that abandons the round or makes a
        // request takes this same non-recursive mutex. Answers queued meanwhile wait for the next
        // call.
        std::lock_guard guard(lock_);
        arrived.swap(inbox_);
    }
    for (auto& [round, answer] : arrived) {
        // A handler may abandon the round, and later answers of that round must then stay quiet.
        if (round != current_round()) continue;
        raise(answer);
    }
}

void LeaderboardClient::raise(Answer& answer) {
    if (auto* failure = std::get_if<Failure>(&answer)) {
        if (settings_.log_level >= 1) log_line("Leaderboard request failed: " + failure->why);
    } else if (auto* posted = std::get_if<Posted>(&answer)) {
        // A post stored without an identifier leaves the previous one in place.
        if (!posted->score_id.empty()) last_score_id_ = posted->score_id;
        if (settings_.log_level >= 2) log_line("Leaderboard: score posted");
        score_posted.emit(posted->score_id);
    } else if (auto* scores = std::get_if<Scores>(&answer)) {
        received_scores_ = scores->records;
        if (settings_.log_level >= 2) log_line("Leaderboard: top list received");
        scores_received.emit(scores->board, scores->records);
    } else if (auto* position = std::get_if<Position>(&answer)) {
        if (settings_.log_level >= 2) log_line("Leaderboard: place received");
        position_received.emit(position->position);
    } else if (auto* run = std::get_if<Run>(&answer)) {
        // An empty log is what marks a failed download.
        if (run->log.empty()) {
            if (settings_.log_level >= 1) log_line("Leaderboard run download failed: " + run->why);
            run_failed.emit(run->score_id, run->why);
        } else {
            if (settings_.log_level >= 2) log_line("Leaderboard: run received");
            run_received.emit(run->score_id, run->log);
        }
    }
}

}  // namespace engine
