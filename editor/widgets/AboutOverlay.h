#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The About page: a veil over the whole editor with a panel of texts, the About picture, the
// maker's link with its stamp and the maker's notice. A press on the link opens the maker's site;
// a press anywhere else asks the owner to close the page.
class AboutOverlay : public juce::Component
{
public:
    using LinkLauncher = std::function<void (const juce::URL&)>;

    // The embedded About picture, decoded once and kept in JUCE's image cache; null if it cannot be decoded.
    static juce::Image embeddedPicture();
    static void openInDefaultBrowser (const juce::URL& url);

    explicit AboutOverlay (juce::Image picture = embeddedPicture(), LinkLauncher launchLink = openInDefaultBrowser);
    ~AboutOverlay() override = default;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // Where every part of the page goes for an overlay of the given bounds; a picture of zero size
    // means there is none, and its strip is left to the column.
    struct Layout
    {
        juce::Rectangle<float> panel;
        juce::Rectangle<float> column;
        juce::Rectangle<float> notice;
        juce::Rectangle<float> link;
        juce::Point<float> stampCentre;
        float stampRadius = 0.0f;
        juce::Rectangle<float> picture;
        juce::Rectangle<float> version;
        juce::Rectangle<float> heading;
        juce::Rectangle<float> tagline;
        float dividerY = 0.0f;
        float paragraphsTop = 0.0f;
    };

    static Layout layoutFor (juce::Rectangle<float> bounds, juce::Rectangle<int> pictureSize);

    static float drawParagraph (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                                juce::Font font, juce::Colour colour, float lineSpacing);

    static const char* const makerAddress;
    static const char* const makerDomain;

    std::function<void()> onClose;

private:
    void drawLink (juce::Graphics& g, const Layout& layout);
    void drawPicture (juce::Graphics& g, juce::Rectangle<float> area) const;

    juce::Image aboutImage;
    LinkLauncher launch;
    juce::Rectangle<float> linkArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutOverlay)
};
