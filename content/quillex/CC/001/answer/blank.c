/*
 * Averages eight integers and counts those above the average: the sum 120 gives 15.000 and 4.
 */
#include <stdio.h>
#define N 8

double fun(int a[], int n, int *pc)
{
    int i;
    double s = 0, avg;
    for (i = 0; i < n; i++)
/**********found**********/
        s += a[i];
/**********found**********/
    avg = s / n;
    *pc = 0;
    /* A second pass, since the average is known only after the whole sum. */
    for (i = 0; i < n; i++)
/**********found**********/
        if (a[i] > avg)
            (*pc)++;
    return avg;
}

int main(void)
{
    int a[N] = {12, 5, 30, 8, 21, 17, 3, 24};
    int count;
    double avg;
    avg = fun(a, N, &count);
    printf("avg=%.3f count=%d\n", avg, count);
    return 0;
}
