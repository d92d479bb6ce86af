#pragma once
#include <cstddef>
#include <string>

// The sentences the service answers the game with, in the language its request asks for (the first tag of its
// Accept-Language header): English, French, Polish or Russian, and English for any other.
class ServiceReplies {
public:
    explicit ServiceReplies(const std::string& acceptLanguage);

    // The network test's message.
    std::string serviceAnswers() const;
    std::string scoresReceived(size_t count) const;
    std::string careerReceived() const;
    std::string crashReportReceived(size_t bytes) const;

private:
    enum class Tongue { English, French, Polish, Russian };

    Tongue tongue = Tongue::English;
};
