#pragma once
// One branch per key code, each choosing by the pending value what the
// press means. The frame (KeyFrame.cpp) calls them after the click, the
// emptied prompt and the off test.
namespace Dispatch::detail {
void DigitKey(int digit);  // 0..9
void DivideKey();          // ÷
void LetterKey(int code);  // √x .. 1/x, A..E (11..15)
void IndirectKey();        // COS, (i)
void IndexKey();           // TAN, I
void ChsKey();
void TimesKey();
void SstKey();
void GtoKey();
void SinKey();
void EexKey();
void MinusKey();
void RunStopKey();
void GsbKey();
void RollDownKey();
void SwapKey();
void BackArrowKey();
void EnterKey();
void PlusKey();
void OnKey();
void FKey();
void GKey();
void StoKey();
void RclKey();
void PointKey();
void SumKey();
}  // namespace Dispatch::detail
