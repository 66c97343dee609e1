/*
 * Collects the scores strictly below the average, in their original order, and returns how many
 * there are.
 */
#include <stdio.h>
#define N 10

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
int fun(int score[], int n, int below[])
{
    int i, k = 0;
    double avg = 0;
    for (i = 0; i < n; i++)
        avg += score[i];
    /* The sample sums to 730, so avg is 73 and 65, 72, 54, 61 and 45 qualify. */
    avg /= n;
    for (i = 0; i < n; i++)
        if (score[i] < avg)
            below[k++] = score[i];
    return k;
}

int main(void)
{
    int score[N] = {90, 65, 72, 88, 54, 97, 61, 80, 45, 78};
    int below[N], k, i;
    k = fun(score, N, below);
    printf("count=%d:", k);
    for (i = 0; i < k; i++)
        printf(" %d", below[i]);
    printf("\n");
    return 0;
}
