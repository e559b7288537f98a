/*
 * Takes in scores that come with the log of their run, and gives the stored logs back. A posted
 * form is parsed and checked field by field, the sender's allowance is asked for, the verifier
 * replays the log against the claimed score, and only then does the store receive the post. Each
 * stage ends the request with its own answer when it fails. Reading a run back goes to the store
 * alone, so that route exists even without a verifier.
 */
#include "run_routes.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board_server.hpp"
#include "multipart_form.hpp"
#include "request_rules.hpp"
#include "run/run_verifier.hpp"

namespace board {

namespace {

using nlohmann::json;

// Longest text field of a run post (a name of 20 characters and two digits in any script fits).
constexpr size_t k_max_text_field = 256;
// Any other field name is refused by `parse_run_post`, so a new field has to be added here as well
// as read there.
constexpr const char* k_fields[] = {"player_name", "score", "run", "post_id"};

// The fields of a run post that passed the rules.
struct RunPost {
    ScorePost score;
    std::string run;
};

// Null means either absent or too long. For an optional field the caller tells them apart by
// `why`, which stays untouched when the field is merely absent.
const std::string* text_field(const MultipartForm& form, const char* name, bool required, std::string& why) {
    const std::string* value = form.field(name);
    if (!value) {
        if (required) why = std::string("the form needs the field ") + name;
        return nullptr;
    }
    if (value->size() > k_max_text_field) {
        why = std::string(name) + " is longer than " + std::to_string(k_max_text_field) + " bytes";
        return nullptr;
    }
    return value;
}

std::optional<RunPost> parse_run_post(const HttpRequest& request, std::string& why) {
    const auto form = MultipartForm::parse(request.header("Content-Type"), request.body, why, {});
    if (!form) return std::nullopt;
    for (const auto& name : form->names())
        if (std::find(std::begin(k_fields), std::end(k_fields), name) == std::end(k_fields)) {
            why = "the form holds an unknown field " + name;
            return std::nullopt;
        }
    RunPost post;
    const std::string* name = text_field(*form, "player_name", true, why);
    if (!name) return std::nullopt;
    auto normal = normal_name(*name, why);
    if (!normal) return std::nullopt;
    post.score.player_name = std::move(*normal);
    const std::string* score = text_field(*form, "score", true, why);
    if (!score) return std::nullopt;
    const auto value = parse_bounded(*score, 0, k_max_score);
    if (!value) {
        why = "score must be a whole number from 0 to " + std::to_string(k_max_score);
        return std::nullopt;
    }
    post.score.score = *value;
    if (const std::string* post_id = text_field(*form, "post_id", false, why)) {
        if (!valid_post_id(*post_id)) {
            why = "post_id must be " + std::to_string(k_min_post_id) + " to " +
                  std::to_string(k_max_post_id) + " letters, digits, '-' or '_'";
            return std::nullopt;
        }
        post.score.post_id = *post_id;
    } else if (!why.empty()) {
        return std::nullopt;
    }
    // Read directly and not through `text_field`, whose limit of 256 bytes is meant for short
    // texts. An empty log is refused because `run_of` takes an empty text from the store to mean
    // that there is no run.
    const std::string* run = form->field("run");
    if (!run || run->empty()) {
        why = "the form needs the field run, the run's log";
        return std::nullopt;
    }
    if (run->size() > k_max_run_log) {
        why = "the run log is larger than " + std::to_string(k_max_run_log) + " bytes";
        return std::nullopt;
    }
    post.run = *run;
    return post;
}

// A refusal of the replay: the client reads the reason, the log counts one kind per status and keeps the
// reason as its detail.
HttpAnswer replay_refused(const char* kind, json body, const std::string& reason) {
    HttpAnswer answer = json_answer(422, body);
    answer.refusal = kind;
    answer.refusal_detail = reason;
    return answer;
}

// The order keeps the costly step late: a malformed form is answered 400 before the allowance is
// asked for, and the replay starts only once `allow_post` agrees. A run that fails its replay is
// answered 422 and never reaches the store.
HttpAnswer post_run(const BoardRoutes& routes, quorvel::RunVerifier& verifier, const HttpRequest& request,
                    const std::string& board) {
    std::string why;
    auto post = parse_run_post(request, why);
    if (!post) return refusal(400, why);
    if (!routes.allow_post(request.remote_address)) return refusal(429, "too many posts; try again later");
    const auto outcome = verifier.verify(post->run, post->score.score);
    using Verdict = quorvel::RunVerifier::Verdict;
    if (outcome.verdict == Verdict::Mismatch)
        return replay_refused("the run's replay does not match its post",
                              {{"error", outcome.reason}, {"replayed_score", outcome.replayed_score}},
                              outcome.reason);
    if (outcome.verdict == Verdict::Refused)
        return replay_refused("the run cannot be verified", {{"error", outcome.reason}}, outcome.reason);
    // Whatever verdict is not caught above is stored and reported as verified, so a new kind of
    // failure in `Verdict` needs its own check before this call.
    const auto id = routes.store().post_verified(board, post->score.post_id, post->score.player_name,
                                                 post->score.score, post->run);
    if (!id) return routes.store_failed();
    return json_answer(201, {{"score_id", *id}, {"verified", true}});
}

HttpAnswer run_of(const BoardRoutes& routes, const std::string& board, const std::string& score_id) {
    if (!valid_score_id(score_id)) return refusal(400, "not a score identifier");
    const auto run = routes.store().run_of(board, score_id);
    if (!run) return routes.store_failed();
    // The store gives nothing when it fails and an empty text when it has no run for the score;
    // only the second is a 404.
    if (run->empty()) return refusal(404, "the board holds no verified run of this score");
    return {200, *run, "application/octet-stream", {}, "", ""};
}

}  // namespace

// The handlers keep a reference to `routes` and the bare `verifier` pointer, so both must outlive
// every request served. Captures come in the order of the pattern: `c[0]` is the board, `c[1]` the
// score identifier. With a null `verifier` the posting route is not registered at all.
void RunRoutes::add(BoardRoutes& routes, quorvel::RunVerifier* verifier) {
    routes.add(
        "GET", "/v1/boards/{board}/scores/{score_id}/run", BoardRoutes::Lane::Store,
        [&routes](const HttpRequest&, const BoardRoutes::Captures& c) { return run_of(routes, c[0], c[1]); });
    if (!verifier) return;
    routes.add(
        "POST", "/v1/boards/{board}/runs", BoardRoutes::Lane::Verify,
        [&routes, verifier](const HttpRequest& r, const BoardRoutes::Captures& c) {
            return post_run(routes, *verifier, r, c[0]);
        },
        k_max_run_body);
}

}  // namespace board
