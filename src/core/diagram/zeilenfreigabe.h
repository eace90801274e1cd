#pragma once

#include <condition_variable>
#include <mutex>

// The rows of a picture that one thread paints from the top down while
// another already reads the finished ones: the painter releases each band of
// rows once nothing more is drawn into it, the reader waits for the rows it
// needs. Handing over through here also orders the painter's writes before
// the reader's reads.
class Zeilenfreigabe
{
public:
    // Rows 0 .. zeilen - 1 are final.
    void freigeben(int zeilen);
    // The painting failed: waiting ends.
    void abbrechen();
    // Waits until at least 'zeilen' rows are final and returns how many are;
    // -1 once the painting failed.
    int warten(int zeilen);

private:
    std::mutex m_mutex;
    std::condition_variable m_signal;
    int m_fertig = 0;
    bool m_abgebrochen = false;
};
