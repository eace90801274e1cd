#pragma once

#include <condition_variable>
#include <mutex>

// How many rows (or bands of rows) one thread has finished while another
// already uses the finished ones: the painter of a picture releases each band
// of rows once nothing more is drawn into it, the reader waits for the rows it
// needs. Handing over through here also orders the writer's writes before
// the reader's reads.
class Zeilenfreigabe
{
public:
    // Rows 0 .. zeilen - 1 are final.
    void freigeben(int zeilen);
    // The writer failed or gave up: waiting ends.
    void abbrechen();
    // Waits until at least 'zeilen' rows are final and returns how many are;
    // -1 once the writer gave up.
    int warten(int zeilen);

private:
    std::mutex m_mutex;
    std::condition_variable m_signal;
    int m_fertig = 0;
    bool m_abgebrochen = false;
};
