#pragma once
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "core/ErrorManager.h"
#include "net/InProcessRole.h"
#include "objects/Navigator.h"

// A navigator on a server and on a client in this process, with every object under the same id on both
// sides (as objects made inside replicated bodies are). The server sends its calls to the client after
// every piece of work, and both sides tick by the same fixed step.
class NavigationPeers : public testing::Test {
protected:
    static constexpr double kStep = 1.0 / 64;
    using Pair = std::array<Navigator*, 2>;

    NavigationPeers() { navigator = make<Navigator>(); }

    ~NavigationPeers() override
    {
        for (InProcessRole* role : {&server, &client}) {
            forgetObjects(*role);
        }
        for (Navigator* n : navigator) {
            delete n;
        }
    }

    // One object of the class on each side, registered under the same id.
    template <class T>
    std::array<T*, 2> make()
    {
        std::array<T*, 2> both{new T, new T};
        server.registerObject(both[0], nextUID);
        client.registerObject(both[1], nextUID);
        ++nextUID;
        return both;
    }

    // Runs code on the server, then delivers its calls to the client.
    void onServer(const std::function<void()>& code)
    {
        {
            InProcessRole::Current current(server);
            code();
        }
        server.deliverTo(client);
    }

    // One frame of both sides; the client runs what the server sent during its tick before ticking.
    void frame()
    {
        onServer([this] { navigator[0]->tick(time, kStep); });
        {
            InProcessRole::Current current(client);
            navigator[1]->tick(time, kStep);
        }
        time += kStep;
    }

    // Runs frames and checks after each that both sides hold the same pose; returns the server's poses.
    std::vector<V3> run(int frames)
    {
        std::vector<V3> poses;
        for (int i = 0; i < frames; ++i) {
            frame();
            expectSamePose();
            poses.push_back(navigator[0]->position);
        }
        return poses;
    }

    void expectSamePose() const
    {
        EXPECT_NEAR(navigator[0]->position.x, navigator[1]->position.x, 1e-3);
        EXPECT_NEAR(navigator[0]->position.y, navigator[1]->position.y, 1e-3);
        EXPECT_NEAR(navigator[0]->angle, navigator[1]->angle, 1e-4);
    }

    // Clears every id but the root's, so objects can be deleted without the replicated deletion.
    static void forgetObjects(NetRole& role)
    {
        for (auto it = role.objects.begin(); it != role.objects.end();) {
            if (it->first == 1) {
                ++it;
                continue;
            }
            it->second->objectUID = -1;
            it = role.objects.erase(it);
        }
    }

    FatalErrorTrap trap;
    InProcessRole server{true};
    InProcessRole client{false};
    int32_t nextUID = 100;
    double time = 0;
    Pair navigator{};
};
