/*
 * Shows the player's record, place and nickname beside the top list, and publishes the record
 * through the leaderboard client. A round starts with the button or with a posted score:
 * publish_and_get() posts a better record first, and its answer leads to set_all_stats(), which
 * asks for place and list. The answers come back by signal to the _on_ handlers, which save them
 * in GlobalState and fill the rows. is_updating marks a running round, and process() ends it with
 * the saved list when it takes too long. Watching another player's run is a separate request,
 * tracked by watched_id_.
 */
#include "menus/leaderboard_panel.hpp"

#include "audio/sounds.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/services/leaderboard_client.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/line_edit.hpp"
#include "hud/panel_slide.hpp"
#include "hud/quick_settings_menu.hpp"
#include "hud/run_hud.hpp"
#include "menus/sliding_panel.hpp"
#include "run/run_recorder.hpp"
#include "run/run_watch.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

// Marks the rows built from records, so that clearing and counting skip the template row and the
// loading indicator that live in the same list.
constexpr const char* k_group = "Tops";

// A part the layout always has: a missing one is logged with its path.
template <class T>
T* required(const engine::Node* self, const char* path) {
    // The cast also gives null for a node of another type, so callers check the result before use.
    return dynamic_cast<T*>(self->get_node(path));
}

// The same scale as the menu's panels, so the board fits the frame at every width.
float screen_ratio() {
    return SlidingPanel::screen_scale();
}

// The player's own row: its name and score in the row colour, outlined so they read on the light plate.
void mark_own(engine::Label* label) {
    if (!label) return;
    label->add_color_override("font_color", LeaderboardPanel::k_own_row);
    label->add_color_override("font_outline_color", {0.114f, 0.106f, 0.180f, 1.0f});
    label->outline_size = 4;
}

void set_text(engine::Label* label, const std::string& text) {
    if (label) label->set_text(text);
}

// For example "Ann42" is shown as "Ann"; a name shorter than two characters gives an empty string
// rather than a failing substr.
std::string shown_name(const std::string& posted) {
    // The last two characters are the player's suffix, which the list does not show.
    return posted.size() >= 2 ? posted.substr(0, posted.size() - 2) : std::string();
}

// Reads one saved row with a type check on each field, because a wrong JSON type would throw on
// conversion. A field that is absent or of another type keeps the record's default.
engine::ScoreRecord record_from(const GlobalState::Json& entry) {
    engine::ScoreRecord r;
    if (!entry.is_object()) return r;
    if (entry.contains("player_name") && entry["player_name"].is_string())
        r.player_name = entry["player_name"];
    if (entry.contains("score") && entry["score"].is_number()) r.score = entry["score"].get<std::int64_t>();
    if (entry.contains("score_id") && entry["score_id"].is_string()) r.score_id = entry["score_id"];
    // Only a real JSON true counts; a string or a number in this field leaves the row unverified.
    r.verified = entry.value("verified", GlobalState::Json(false)) == true;
    return r;
}

}  // namespace

LeaderboardPanel::LeaderboardPanel(std::string name) : engine::Panel(std::move(name)) {
    // Keeps the panel running while the tree is paused, so the loading indicator and the time
    // limit go on under the pause menu.
    set_pause_mode(engine::PauseMode::Process);
    set_process(true);
}

void LeaderboardPanel::ready() {
    tween_ = required<engine::Tween>(this, "SlideTween");
    record_label_ = required<engine::Label>(this, "Content/Stats/RecordLabel");
    place_label_ = required<engine::Label>(this, "Content/Stats/PlaceLabel");
    nickname_ = required<engine::LineEdit>(this, "Content/NicknameRow/NicknameField");
    publish_button_ = required<engine::BaseButton>(this, "Content/NicknameRow/PublishButton");
    publish_caption_ = required<engine::Label>(this, "Content/NicknameRow/PublishButton/PublishCaption");
    action_caption_ = required<engine::Label>(this, "Content/ActionCaption");
    tops_list_ = required<engine::Control>(this, "Content/TopsList");
    example_row_ = required<engine::Control>(this, "Content/TopsList/ExampleRow");
    loading_ = required<engine::Control>(this, "Content/TopsList/LoadingIndicator");
    close_button_ = required<engine::Control>(this, "CloseButton");
    auto_update_ = required<engine::Timer>(this, "AutoUpdateTimer");
    // The dismiss area is a sibling of the pause menu; a panel shown on its own has none.
    dismiss_area_ = dynamic_cast<engine::Control*>(get_node_or_null("../../KeyboardDismissArea"));

    const GlobalState& g = G();
    // Closing leads back to another panel of the QuickSettingsMenu, so the button is shown only
    // when that menu is the parent.
    if (close_button_) close_button_->set_visible(dynamic_cast<QuickSettingsMenu*>(get_parent()) != nullptr);
    if (dismiss_area_) {
        dismiss_area_->set_rect({{}, g.SCREEN_SIZE});
        dismiss_area_->hide();
        if (auto* area = dynamic_cast<engine::BaseButton*>(dismiss_area_))
            area->button_down.connect(this, &LeaderboardPanel::_on_KeyboardDismissArea_pressed);
    }
    set_record();
    if (example_row_) example_row_->hide();
    if (loading_) loading_->hide();
    if (nickname_) {
        // Set before text_changed is connected, so filling the field is not taken for typing.
        nickname_->set_text(g.PLAYER_NAME);
        nickname_->placeholder_text = "stats_your_nickname";
        nickname_->text_changed.connect(this, &LeaderboardPanel::_on_NicknameField_text_changed);
        nickname_->text_entered.connect(this, &LeaderboardPanel::_on_NicknameField_text_entered);
        nickname_->focus_entered.connect(this, [this] {
            if (nickname_->editable) show_dismiss_area(true);
        });
        nickname_->gui_input.connect(this, [this](const engine::InputEvent*) { show_dismiss_area(true); });
    }
    connect_client();
    set_text(required<engine::Label>(this, "Content/Headline"), "stats_top10_headline");
    set_text(required<engine::Label>(this, "Content/Stats/RecordHeadline"), "stats_recordheadline");
    set_text(required<engine::Label>(this, "Content/Stats/PlaceHeadline"), "stats_placeheadline");
    set_publish_controls();
    set_player_place();

    if (publish_button_) publish_button_->pressed.connect(this, &LeaderboardPanel::_on_PublishButton_pressed);
    if (auto* close = dynamic_cast<engine::BaseButton*>(close_button_))
        close->pressed.connect(this, &LeaderboardPanel::_on_CloseButton_pressed);
    if (auto_update_) auto_update_->timeout.connect(this, &LeaderboardPanel::_on_AutoUpdateTimer_timeout);

    const float k = screen_ratio();
    rect_scale = {k, k};
    // Starts centred across the screen at its hidden height, where hiding() also brings it back.
    set_global_position({(g.SCREEN_SIZE.x - get_size().x * k) * 0.5f, hidden_y * k});
}

void LeaderboardPanel::connect_client() {
    // A client that was already assigned is kept; the tree is searched only when there is none.
    if (!client && get_tree())
        // Optional by design: without a client the panel still shows the last list saved.
        client =
            dynamic_cast<engine::LeaderboardClient*>(get_tree()->root()->get_node_or_null("Leaderboard"));
    if (RunHud* gui = find_gui()) {
        gui->leaderboard_refresh_requested.connect(this, [this] {
            // The nickname comes first, because set_publish_controls() reads the field to choose
            // the caption.
            sync_nickname();
            set_player_place();
            set_record();
            set_publish_controls();
        });
        // The end panel's publishing row posts through the same client, so this panel hears its answer.
        if (client)
            gui->post_score = [board = client](const std::string& name_of_board, const std::string& name,
                                               int score) {
                board->post_run(name_of_board, name, score, RunRecorder::log_of_score(score));
            };
    }
    if (!client) return;
    client->score_posted.connect(this, &LeaderboardPanel::_on_score_posted);
    client->scores_received.connect(this, &LeaderboardPanel::_on_scores_received);
    client->position_received.connect(this, &LeaderboardPanel::_on_position_received);
    client->run_received.connect(this, &LeaderboardPanel::_on_run_received);
    client->run_failed.connect(this, &LeaderboardPanel::_on_run_failed);
}

// Climbs the parents until it meets the run's HUD; null means that the panel is used outside a
// run.
RunHud* LeaderboardPanel::find_gui() const {
    for (engine::Node* n = get_parent(); n; n = n->get_parent())
        if (auto* gui = dynamic_cast<RunHud*>(n)) return gui;
    return nullptr;
}

// --- sliding ---

void LeaderboardPanel::slide_to(engine::Vec2 global_target) {
    slide_panel_to(*this, tween_, global_target, slide_time);
}

void LeaderboardPanel::showing() {
    const float k = screen_ratio();
    const engine::Vec2 size = get_size() * k;
    const engine::Vec2 screen = G().SCREEN_SIZE;
    // Centres the scaled size: a 600 by 800 board on a 1920 by 1080 screen goes to (660, 140).
    slide_to({(screen.x - size.x) * 0.5f, (screen.y - size.y) * 0.5f});
    sync_nickname();
    is_showed = true;
    if (auto* menu = dynamic_cast<QuickSettingsMenu*>(get_parent())) menu->hide_inactives(get_name());
}

void LeaderboardPanel::hiding() {
    // Keeps the current x, so the board leaves straight along the vertical.
    slide_to({get_global_position().x, hidden_y * screen_ratio()});
    is_showed = false;
    show_dismiss_area(false);
}

void LeaderboardPanel::_on_CloseButton_pressed() {
    hiding();
    if (auto* menu = dynamic_cast<QuickSettingsMenu*>(get_parent()))
        if (QuickSettingsPanelBase* panel = menu->get_panel("Panel")) panel->showing();
}

// --- record, place and the button ---

void LeaderboardPanel::set_record() {
    set_text(record_label_, std::to_string(G().HIGH_SCORE));
}

void LeaderboardPanel::set_player_place() {
    const GlobalState& g = G();
    const bool current = g.LAST_POS != -1 && g.LAST_SCORE == g.HIGH_SCORE;
    set_text(place_label_, current ? std::to_string(g.LAST_POS) : "???");
}

void LeaderboardPanel::set_publish_controls() {
    const GlobalState& g = G();
    // The same condition as in publish_and_get(), so the caption says what a press will do: post
    // an unpublished record, or just fetch the list again.
    const bool can_publish = g.LAST_SCORE < g.HIGH_SCORE && nickname_ && !nickname_->get_text().empty();
    set_text(publish_caption_, can_publish ? "stats_publish" : "stats_refresh");
}

void LeaderboardPanel::sync_nickname() {
    // Typing here keeps the saved nickname in step with the field; the end panel's publishing row changes
    // the nickname too, and a field left behind would write the old one back at the next refresh.
    const std::string& saved = G().PLAYER_NAME;
    // A focused field is left alone, since replacing its text would wipe out what the player is
    // typing.
    if (!nickname_ || nickname_->has_focus() || nickname_->get_text() == saved) return;
    nickname_->set_text(saved);
    set_publish_controls();
}

void LeaderboardPanel::_on_NicknameField_text_changed(const std::string& text) {
    // Kept in memory only; it reaches the disk with the next save_all().
    G().PLAYER_NAME = text;
    set_publish_controls();
}

void LeaderboardPanel::_on_NicknameField_text_entered(const std::string&) {
    show_dismiss_area(false);
}

void LeaderboardPanel::_on_KeyboardDismissArea_pressed() {
    show_dismiss_area(false);
}

void LeaderboardPanel::show_dismiss_area(bool on) {
    if (dismiss_area_) dismiss_area_->set_visible(on);
    // Taking the area away also ends the typing, so the nickname field does not keep the focus
    // with nothing left to dismiss it.
    if (!on && nickname_ && nickname_->has_focus()) nickname_->release_focus();
}

// --- a request round ---

void LeaderboardPanel::_on_PublishButton_pressed() {
    // One round at a time: a second press would restart the clock and send the requests again.
    if (is_updating) return;
    if (publish_button_) publish_button_->disabled = true;
    show_loading();
    update_time = 0.0;
    // Set before the requests, so set_all_stats() sees a running round and does not reset the
    // clock. Posting and fetching therefore share one time limit.
    is_updating = true;
    publish_and_get();
    SOUNDS().play_effect("Button_Click");
}

void LeaderboardPanel::publish_and_get() {
    GlobalState& g = G();
    if (nickname_) g.PLAYER_NAME = nickname_->get_text();
    // A post does not fetch by itself: _on_score_posted() goes on to set_all_stats(). With nothing
    // to post, the fetch starts at once.
    if (g.LAST_SCORE < g.HIGH_SCORE && !g.PLAYER_NAME.empty()) {
        post_record();
    } else {
        set_all_stats(false);
    }
}

void LeaderboardPanel::post_record() {
    GlobalState& g = G();
    // -1 means no id yet. The id is added to the name, so with 42 "Ann" is posted as "Ann42",
    // which shown_name() cuts back to "Ann".
    if (g.UNIQ_ID == -1) g.gen_new_id();
    if (client)
        client->post_run(GlobalState::LEADERBOARD, g.PLAYER_NAME + std::to_string(g.UNIQ_ID), g.HIGH_SCORE,
                         RunRecorder::log_of_score(g.HIGH_SCORE));
}

// Asks for the player's place and the top list; the two answers arrive separately. use_cash is
// kept until the list comes and then tells show_tops() whether to read the saved rows or the
// client's.
void LeaderboardPanel::set_all_stats(bool use_cash) {
    // A round started elsewhere (the end panel's post) gets the same time limit as one started here.
    if (!is_updating) {
        is_updating = true;
        update_time = 0.0;
    }
    if (publish_button_) publish_button_->disabled = true;
    show_loading();
    asked_by_score_ = false;
    const GlobalState& g = G();
    // Without a client the round stays open until process() times it out, which brings up the
    // saved list.
    if (!client) return;
    // -1 means that no score has been posted, so there is no place to ask for.
    if (g.LAST_SCORE != -1) client->request_position(GlobalState::LEADERBOARD, g.LAST_SCORE_ID);
    // Both flags are set before the request, so the answer finds them whenever it comes.
    awaiting_tops_ = true;
    awaited_use_cash_ = use_cash;
    client->request_top(GlobalState::LEADERBOARD, MAX_TOPS);
}

void LeaderboardPanel::process(double dt) {
    if (loading_ && loading_->is_visible())
        loading_->rect_rotation += static_cast<float>(dt) * loading_turns_per_second * 360.0f;
    if (!is_updating) return;
    update_time += dt;
    if (update_time >= update_time_limit) time_out();
}

void LeaderboardPanel::time_out() {
    is_updating = false;
    awaiting_tops_ = false;
    // Whatever is still on its way belongs to a round the player has already been told has failed.
    if (client) client->abandon_pending();
    show_tops(true);
    // Must come after show_tops(), which clears the caption and may write the "outdated" text over
    // it.
    set_text(action_caption_, "stats_update_failed");
}

void LeaderboardPanel::_on_AutoUpdateTimer_timeout() {
    // During a round the list is waiting for fresh rows; the saved ones would keep them out.
    if (!is_updating) show_tops(true);
}

// --- answers ---

void LeaderboardPanel::_on_score_posted(const std::string& id) {
    GlobalState& g = G();
    // From here the record counts as published: the next press refreshes instead of posting, and
    // the place is shown again.
    g.LAST_SCORE = g.HIGH_SCORE;
    sync_nickname();
    engine::log_line("Score posted, id: " + id);
    // An empty id keeps the earlier one, so a post that brings no id does not lose the player's
    // row.
    if (!id.empty() && client) g.LAST_SCORE_ID = client->last_score_id();
    g.save_all();
    set_publish_controls();
    // Continues the round with the place and the list, now that the new score is on the board.
    set_all_stats(false);
}

void LeaderboardPanel::_on_scores_received(const std::string&,
                                           const std::vector<engine::ScoreRecord>& scores) {
    GlobalState& g = G();
    // The cache is replaced and saved even when no round is waiting, so a list asked for elsewhere
    // still refreshes the offline copy. Only an awaited list goes on to the screen.
    g.CACHED_SCOREBOARD = GlobalState::Json::array();
    for (const auto& r : scores)
        g.CACHED_SCOREBOARD.push_back({{"player_name", r.player_name},
                                       {"score", r.score},
                                       {"score_id", r.score_id},
                                       {"verified", r.verified}});
    g.save_all();
    if (!awaiting_tops_) return;
    awaiting_tops_ = false;
    engine::log_line("All scores: " + g.CACHED_SCOREBOARD.dump());
    show_tops(awaited_use_cash_);
}

// Works in stages. The first answer is stored; if it is -1 and there is a nickname, the record is
// posted, and the round stays open because that post leads to a new position request. Once
// was_attempted_to_publish is set, another -1 is followed by one query by score, and its answer
// goes to approximate_place().
void LeaderboardPanel::_on_position_received(std::int64_t pos) {
    GlobalState& g = G();
    if (!was_attempted_to_publish) {
        g.LAST_POS = static_cast<int>(pos);
        set_player_place();
        g.save_all();
        if (pos == -1 && !g.PLAYER_NAME.empty()) {
            post_record();
            was_attempted_to_publish = true;
        } else {
            is_updating = false;
        }
        return;
    }
    if (pos == -1 && !asked_by_score_ && client) {
        // Allows one query by score per round, or an answer of -1 would ask again without end;
        // set_all_stats() clears it.
        asked_by_score_ = true;
        client->request_position_by_score(GlobalState::LEADERBOARD, g.HIGH_SCORE);
        return;
    }
    approximate_place(pos);
}

// Takes the reported place, then prefers what the list shows: if the player's name stands in the
// third row, the place becomes 3 even when the answer was 40. The first match wins, and with no
// match the reported number stays.
void LeaderboardPanel::approximate_place(std::int64_t pos) {
    GlobalState& g = G();
    g.LAST_POS = static_cast<int>(pos);
    int number = 0;
    // The empty list in the other branch lets the loop run zero times when the layout has no list.
    for (const auto& row : tops_list_ ? tops_list_->get_children() : decltype(tops_list_->get_children()){}) {
        if (!row->is_in_group(k_group)) continue;
        ++number;
        auto* name = row->get_node<engine::Label>("Name");
        if (name && name->get_text() == g.PLAYER_NAME) {
            mark_own(name);
            mark_own(row->get_node<engine::Label>("Score"));
            g.LAST_POS = number;
            break;
        }
    }
    set_player_place();
    is_updating = false;
}

// --- the list ---

void LeaderboardPanel::show_loading() {
    // Old rows have to go first, because show_tops() does nothing while any are left.
    clear_rows();
    if (loading_) loading_->show();
    set_text(action_caption_, "stats_loading_description");
}

void LeaderboardPanel::end_loading() {
    if (loading_) loading_->hide();
    set_text(action_caption_, "");
}

void LeaderboardPanel::clear_rows() {
    if (!tops_list_) return;
    for (const auto& row : tops_list_->get_children()) {
        if (!row->is_in_group(k_group)) continue;
        // queue_free() deletes later, so the row leaves the group now; otherwise has_rows() would
        // still count it and the new list would be refused.
        row->remove_from_group(k_group);
        row->queue_free();
    }
}

bool LeaderboardPanel::has_rows() const {
    if (!tops_list_) return false;
    for (const auto& row : tops_list_->get_children())
        if (row->is_in_group(k_group)) return true;
    return false;
}

void LeaderboardPanel::show_tops(bool use_cash) {
    // Rows already on the screen are kept, so the timer's saved copy cannot replace or double a
    // fresh list.
    if (has_rows()) return;
    const GlobalState& g = G();
    std::vector<engine::ScoreRecord> records;
    if (use_cash) {
        if (g.CACHED_SCOREBOARD.is_array())
            for (const auto& entry : g.CACHED_SCOREBOARD) records.push_back(record_from(entry));
    } else if (client) {
        records = client->received_scores();
    }
    end_loading();
    // Without a posted score id the list closes the round here. Otherwise the position answer
    // closes it, or the time limit does.
    if (g.LAST_SCORE_ID.empty()) is_updating = false;
    if (publish_button_) publish_button_->disabled = false;
    // Written after end_loading(), which empties the caption.
    if (use_cash) set_text(action_caption_, "stats_outdated_description");
    int place = 0;
    for (const auto& r : records) add_row(++place, r);
}

// Builds a row by copying the hidden example row, so its look comes from the scene. The copy is
// owned here until add() hands it to the list, and it has to be shown because the template is
// hidden.
void LeaderboardPanel::add_row(int place, const engine::ScoreRecord& record) {
    if (!example_row_ || !tops_list_) return;
    auto copy = example_row_->duplicate();
    auto* row = dynamic_cast<engine::Control*>(copy.get());
    if (!row) return;
    row->set_name("Row" + std::to_string(place));
    row->show();
    row->add_to_group(k_group);
    auto* place_label = required<engine::Label>(row, "Place");
    auto* name = required<engine::Label>(row, "Name");
    auto* score = required<engine::Label>(row, "Score");
    // Names come from other players: they are shown as they are, never looked up as translation keys.
    set_text(place_label, std::to_string(place) + ". ");
    set_text(name, shown_name(record.player_name));
    set_text(score, std::to_string(record.score));
    // The empty check matters before the first post: LAST_SCORE_ID can then be empty, and every
    // record without an id would be marked as the player's.
    if (record.score_id == G().LAST_SCORE_ID && !record.score_id.empty()) {
        mark_own(name);
        mark_own(score);
    }
    if (auto* mark = required<engine::Control>(row, "Verified"); mark && record.verified) mark->show();
    auto* watch = required<engine::BaseButton>(row, "Watch");
    if (watch && record.verified && can_watch()) {
        watch->show();
        // The id is copied into the handler, since the record lives in a local list of show_tops()
        // that is gone by the time of a press.
        watch->pressed.connect(this, [this, id = record.score_id] { watch_run(id); });
    }
    tops_list_->add(std::move(copy));
}

// A run can be watched where the session plays runs and the player's own run is not going on: from the end
// panel after the death, or outside a run.
bool LeaderboardPanel::can_watch() const {
    return client && RunWatch::active() && (!find_gui() || G().IS_PLAYER_DEAD);
}

void LeaderboardPanel::watch_run(const std::string& score_id) {
    // One run is fetched at a time; further presses are ignored until an answer or a failure
    // clears watched_id_.
    if (!client || !watched_id_.empty()) return;
    watched_id_ = score_id;
    set_text(action_caption_, "stats_watch_loading");
    client->request_run(GlobalState::LEADERBOARD, score_id);
}

void LeaderboardPanel::_on_run_received(const std::string& score_id, const std::string& log) {
    // An answer for another id was not asked for here and is dropped.
    if (score_id != watched_id_) return;
    watched_id_.clear();
    // The reason logged when no RunWatch is active and watch() is never called.
    std::string why = "the game plays no runs here";
    RunWatch* watch = RunWatch::active();
    if (watch && watch->watch(log, why)) return;
    engine::log_line("Cannot watch the run " + score_id + ": " + why);
    set_text(action_caption_, "stats_watch_failed");
}

void LeaderboardPanel::_on_run_failed(const std::string& score_id, const std::string&) {
    if (score_id != watched_id_) return;
    watched_id_.clear();
    set_text(action_caption_, "stats_watch_failed");
}

std::vector<std::vector<std::string>> LeaderboardPanel::shown_rows() const {
    std::vector<std::vector<std::string>> rows;
    if (!tops_list_) return rows;
    for (const auto& row : tops_list_->get_children()) {
        if (!row->is_in_group(k_group)) continue;
        std::vector<std::string> cells;
        // A missing label gives an empty string, so each row has its three cells in this order.
        for (const char* cell : {"Place", "Name", "Score"}) {
            auto* l = row->get_node<engine::Label>(cell);
            cells.push_back(l ? l->get_text() : std::string());
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::string LeaderboardPanel::action_caption() const {
    return action_caption_ ? action_caption_->get_text() : std::string();
}

}  // namespace quorvel
