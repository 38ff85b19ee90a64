// The control panel's layout and painting, in proportion to its size.
#include "VLControlPanel.h"

#include "look/VLLook.h"

namespace
{
    // v × q / 100 in single precision, truncated toward zero.
    int p (int v, float q) { return (int) ((float) v * q / 100.0f); }
    int t (float x) { return (int) x; }
}

void VLControlPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const auto Wf = (float) W, Hf = (float) H;

    // The bottom strip: the range bar between the two shift buttons.
    const int s = juce::jmin (H, p (H, 14.0f));
    const int U = H - s;
    const int bx = p (W, 0.2f), by = H - s + p (H, 3.0f);
    const int bw = juce::jmax (0, W - 2 * bx), bh = juce::jmax (0, s - 2 * p (H, 3.0f));
    const int barInset = p (W, 6.5f);
    rangeBar.setBounds (bx + barInset, by, juce::jmax (0, bw - 2 * barInset), bh);

    const int z = t ((float) bh + (float) U * 5.5f / 100.0f);
    const int a = juce::jmin (bw, p (W, 4.7f));
    shiftLeftButton.setBounds (bx + (a - z) / 2, t (Hf * 0.864f), z, z);
    const int b = juce::jmin (p (W, 4.7f), bw - a);
    const int xr = bx + bw - b + (b - z) / 2;
    shiftRightButton.setBounds (xr, shiftLeftButton.getY(), juce::jmax (0, (W - shiftLeftButton.getX()) - xr), z);

    // The upper area: selector and sample columns stacked from the bottom.
    const int m = p (W, 4.9f);
    const int A = juce::jmax (0, W - 2 * m);
    const int V = juce::jmax (0, U) - juce::jmin (juce::jmax (0, U), p (H, 7.0f));

    const int c = juce::jmin (A, p (W, 7.3f));
    const int A2 = A - c;
    const int columnX = p (A2, 3.0f);

    // From the bottom up, the last button in the row just above V.
    const auto stack = [&] (auto& buttons, int x, int width)
    {
        int y = V;
        for (int i = (int) buttons.size(); --i >= 0;)
        {
            const int h = juce::jmin (p (H, 9.3f), y);
            y -= h;
            buttons[(size_t) i].setBounds (x, y, width, h);
            y -= juce::jmin (p (H, 1.5f), y);
        }
    };
    stack (trackSelectorButtons, columnX, c);

    const auto& S0 = trackSelectorButtons[0];
    const int g = juce::jmin (A2, p (W, 0.4f));
    const int A3 = A2 - g;
    const int w = juce::jmin (A3, p (W, 17.2f));
    // The sample buttons stand in the rows of "1" to "4", the kit box in the row of "ALL".
    stack (sampleButtons, t ((float) (S0.getX() + S0.getWidth()) + (float) V * 1.5f / 100.0f), w);
    const auto& B1 = sampleButtons[0];
    saveLoadKit.setBounds (B1.getX(), S0.getY(), B1.getWidth(), B1.getHeight());

    {
        const auto& B = sampleButtons[juce::jmin ((size_t) hoveredSample, sampleButtons.size() - 1)];
        sampleHoverPopUp.place (B.getPosition() + juce::Point<int> (30, 30), B.getHeight(), getLocalBounds());
    }

    // The dice column.
    int R = A3 - w;
    const int top = juce::jmin (S0.getY(), V);
    const int D = V - top;
    const int gap = juce::jmin (R, p (W, 3.6f));
    R -= gap;
    const int d = juce::jmin (R, p (W, 33.7f));
    R -= d;
    {
        const int e = t ((float) D * 35.0f / 100.0f + (float) d);
        dicePanel.setBounds (m + c + g + w + gap + (d - e) / 2, t ((float) D * 10.0f / 100.0f + (float) top), e, D);
    }

    const int k = juce::jmax (0, S0.getY());
    const int band = juce::jmax (0, k - juce::jmin (k, p (H, 0.4f)) - p (H, 0.4f));
    diceSize = juce::jmin ((float) band, Wf * 5.5f / 100.0f);
    const int q = t (diceSize);
    diceArea = { (W - q) / 2, t ((float) D * 14.0f / 100.0f + (float) juce::jmin (0, S0.getY())), q, q };

    {
        const int r = t (diceSize * 0.9f);
        const int o = (q - r) / 2;
        diceButton.setBounds (diceArea.getX() + o + p (q, 3.0f), diceArea.getY() + o, r, r);
    }

    const int f = t (diceSize * 0.28f);
    const int side = juce::jmax (0, q - 2 * f);
    lockButton.setBounds (diceArea.getX() + f - p (W, 6.8f), diceArea.getY() + f, side, side);
    lockButton.setEdgeIndent (p (R, 2.3f));
    resetButton.setBounds (diceArea.getX() + f + p (W, 6.8f), diceArea.getY() + f - p (H, 0.35f), side, side);
    resetButton.setEdgeIndent (p (R, 2.2f));
    for (auto* button : { &lockButton, &resetButton })
    {
        button->resized();
        button->repaint();
    }

    // The right column.
    const int R2 = R - juce::jmin (R, p (W, 4.3f));
    const int R0 = juce::jmax (0, R2);
    const int K = juce::jmin (D, p (H, 8.0f));
    const int Q = D - K;

    const auto& S4 = trackSelectorButtons[4];
    const int lh = juce::jmax (0, K - 2 * p (H, 2.3f));
    const int lw = juce::jmin (R0, p (W, 4.6f));
    volumeLabel.setBounds (t (Wf * 0.922f), t ((float) S4.getBottom() - (float) lh * 1.4f), lw, lh);
    volumeLabel.setFont (VLFonts::wavehausBold ((float) (lh + t ((float) Q * 0.02f)), 0.1f));
    volumeSlider.setBounds (t (Wf * 0.73f), volumeLabel.getY(), R0 - lw, lh);

    const int th = juce::jmin (p (H, 15.1f), Q);
    const int tw = juce::jmin (R2, p (W, 11.6f));
    const int R3 = R2 - tw;
    thumbnailView.setBounds (t (Wf * 0.73f), t ((float) th * 0.2f / 100.0f + (float) top), tw,
                             juce::jmax (0, t ((float) (th + top) + (float) th * 10.0f / 100.0f)
                                                - t ((float) top - 2.0f * Hf / 100.0f)));
    const int g2 = juce::jmin (R3, p (W, 2.0f));
    const int R4 = R3 - g2;
    infinityStepper.setBounds (p (W, 95.0f), top, juce::jmax (0, g2), juce::jmax (0, th + 2 * p (th, 8.0f)));

    const int R5 = juce::jmax (0, R4 - p (W, 2.0f));
    // Whole pixels here: W × 7 / 100 is taken as an integer.
    infinityButton.setBounds (infinityStepper.getX() - W * 7 / 100, t ((float) th * 10.0f / 100.0f + (float) top),
                              juce::jmin (R5, p (W, 4.5f)), th);

    sequenceLengthSwitch.setBounds (S0.getX(), lockButton.getY(), juce::jmax (0, p (S0.getWidth(), 175.0f)),
                                    S0.getHeight());
    midiExportButton.setBounds (infinityButton.getX(), sequenceLengthSwitch.getY(), juce::jmax (0, p (W, 8.5f)),
                                juce::jmax (0, sequenceLengthSwitch.getHeight()));

    const auto& S2 = trackSelectorButtons[2];
    const int h2 = juce::jmax (0, Q - th - 2 * p (H, 9.3f));
    const int cw = juce::jmin (R0, p (W, 13.8f));
    shuffleSlider.setBounds (t (Wf * 0.73f), t ((float) S2.getBottom() - 0.45f * (float) h2), cw, h2);
    quantizationBox.setBounds (t ((float) (shuffleSlider.getRight()) + 2.0f * Hf / 100.0f), shuffleSlider.getY(),
                               juce::jmin (R0 - cw, p (W, 9.3f)), h2);
}

void VLControlPanel::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();

    // A small cross between the infinity button and its stepper.
    {
        const auto button = infinityButton.getBounds().toFloat();
        const auto s = W * 0.65f / 100.0f;
        const auto x2 = (float) t (W * 0.6f / 100.0f + (float) infinityStepper.getX());
        const auto gap = juce::jmax (0.0f, x2 - button.getRight());
        const auto X0 = button.getRight() + (gap - s) * 0.5f;
        const auto Y0 = button.getY() + (button.getHeight() - s) * 0.5f;
        const auto thickness = W * 0.1f / 100.0f;

        g.setColour (VLColours::infinityInactive);
        g.drawLine (X0, Y0, X0 + s, Y0 + s, thickness);
        g.drawLine (X0, Y0 + s, X0 + s, Y0, thickness);
    }

    {
        const auto& sw = sequenceLengthSwitch;
        g.setColour (VLColours::whiteText);
        g.setFont (VLFonts::wavehausBold ((float) sw.getHeight() * 45.0f / 100.0f, 0.1f));
        g.drawText ("Steps", sw.getX() + p (sw.getWidth(), 110.0f), sw.getY(), sw.getWidth(), sw.getHeight(),
                    juce::Justification::centredLeft, true);
    }

    {
        const int f = t (diceSize * 0.28f);
        g.setColour (VLColours::controlBackground);
        g.fillEllipse (lockButton.getBounds().toFloat());
        g.fillEllipse ((float) (diceArea.getX() + f + p (getWidth(), 6.8f)), (float) (diceArea.getY() + f),
                       (float) juce::jmax (0, diceArea.getWidth() - 2 * f),
                       (float) juce::jmax (0, diceArea.getHeight() - 2 * f));
    }

    VLImages::images().diceGlobalBG->drawWithin (g, diceArea.toFloat().expanded (H * 2.2f / 100.0f),
                                                 juce::RectanglePlacement::centred, 1.0f);
}
