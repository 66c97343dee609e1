// Watches an X server for top-level windows: each one created from now on
// gets a Damage object, so that the first picture drawn into a mapped one is
// seen. Shared by the bench's timers.
#pragma once

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

class PictureWatch {
public:
    // Connects to $DISPLAY; ok() is false (with a message on standard error)
    // when the display or its DAMAGE extension is missing.
    PictureWatch() : m_conn(xcb_connect(nullptr, &m_screenNo), &xcb_disconnect)
    {
        xcb_connection_t* c = m_conn.get();
        if (xcb_connection_has_error(c)) {
            std::fprintf(stderr, "cannot open the display\n");
            return;
        }
        m_damage = xcb_get_extension_data(c, &xcb_damage_id);
        if (!m_damage || !m_damage->present) {
            std::fprintf(stderr, "the X server has no DAMAGE extension\n");
            return;
        }
        free(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int s = 0; s < m_screenNo; ++s)
            xcb_screen_next(&it);
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, it.data->root, XCB_CW_EVENT_MASK, &mask);
        // A round trip: from here on every new top-level window is reported.
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        m_ok = true;
    }

    bool ok() const { return m_ok; }

    // Handles the events that come within waitMs; t0 is the start the
    // figures count from. Returns true once the first picture was seen.
    bool poll(Clock::time_point t0, int waitMs)
    {
        xcb_connection_t* c = m_conn.get();
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&p, 1, waitMs);
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const uint8_t type = e->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* ev = reinterpret_cast<xcb_create_notify_event_t*>(e);
                // An input-only window refuses this; the error is ignored.
                xcb_damage_create(c, xcb_generate_id(c), ev->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(c);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* ev = reinterpret_cast<xcb_map_notify_event_t*>(e);
                m_mapped.insert(ev->window);
                if (mapMs < 0)
                    mapMs = msSince(t0);
            } else if (type == m_damage->first_event + XCB_DAMAGE_NOTIFY) {
                const auto* ev = reinterpret_cast<xcb_damage_notify_event_t*>(e);
                if (m_mapped.count(ev->drawable) && pictureMs < 0)
                    pictureMs = msSince(t0);
            }
            free(e);
        }
        return pictureMs >= 0;
    }

    // Milliseconds from t0 to the first mapping and the first picture; -1 before.
    double mapMs = -1;
    double pictureMs = -1;

private:
    int m_screenNo = 0;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> m_conn;
    const xcb_query_extension_reply_t* m_damage = nullptr;
    std::set<xcb_window_t> m_mapped;
    bool m_ok = false;
};

}  // namespace bench
